#include "windows/ErrorBox.h"

#include "windows/Wide.h"

namespace graph2d {

void ShowErrorBox(HWND owner, std::string_view caption, std::string_view text) {
    // Task-modal: neither window takes a click until the box is closed.
    MessageBoxW(owner, Wide(text).c_str(), Wide(caption).c_str(),
                MB_OK | MB_ICONERROR | MB_TASKMODAL);
}

void ShowOutcomeBox(HWND owner, const TPlotOutcome& outcome) {
    ShowErrorBox(owner, outcome.Caption, outcome.Text);
}

} // namespace graph2d
