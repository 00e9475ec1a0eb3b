#pragma once
// The commands the windows send each other (WM_COMMAND identifiers), and the
// identifiers of the panel's controls.

#include <windows.h>

namespace graph2d {

enum Command : WORD {
    // The dialog manager sends IDOK for Return: "Draw" is the default button.
    kDraw = IDOK,
    kExit = 1001,
    kSavePicture = 1101,
    kCopyPicture = 1102,
    kShowHelp = 1103,
    kCloseHelp = 1104,
    kEditFunction = 1201,
    kEditX1 = 1202,
    kEditX2 = 1203,
    kEditY1 = 1204,
    kEditY2 = 1205,
    kEditSeg = 1206,
    kShowAxes = 1207,
    kStaticText = 1300,
};

} // namespace graph2d
