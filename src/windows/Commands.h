#pragma once
// The commands the windows send each other (WM_COMMAND identifiers), and the
// identifiers of the panel's controls.

#include "windows/ResourceIds.h"

#include <windows.h>

namespace graph2d {

// The dialog manager sends IDOK for Return: "Draw" is the default button.
inline constexpr WORD kDraw = IDOK;
inline constexpr WORD kExit = 1001;
inline constexpr WORD kSavePicture = GRAPH2D_SAVE_PICTURE;
inline constexpr WORD kCopyPicture = GRAPH2D_COPY_PICTURE;
inline constexpr WORD kShowHelp = GRAPH2D_SHOW_HELP;
inline constexpr WORD kCloseHelp = GRAPH2D_CLOSE_HELP;
inline constexpr WORD kEditFunction = 1201;
inline constexpr WORD kEditX1 = 1202;
inline constexpr WORD kEditX2 = 1203;
inline constexpr WORD kEditY1 = 1204;
inline constexpr WORD kEditY2 = 1205;
inline constexpr WORD kEditSeg = 1206;
inline constexpr WORD kShowAxes = 1207;
inline constexpr WORD kStaticText = 1300;

} // namespace graph2d
