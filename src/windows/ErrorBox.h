#pragma once
// The program's boxes: MessageBoxW with the error icon and one OK button, which
// Return and Escape both press.

#include "plot/PlotCommand.h"

#include <windows.h>

#include <string_view>

namespace graph2d {

// Shows the box (caption and text in UTF-8) over `owner` and returns when it is closed.
void ShowErrorBox(HWND owner, std::string_view caption, std::string_view text);
// The box of a Draw or a start that did not end drawn.
void ShowOutcomeBox(HWND owner, const TPlotOutcome& outcome);

} // namespace graph2d
