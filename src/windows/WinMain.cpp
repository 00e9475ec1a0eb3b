// graph2d for Windows: plots y = f(x). Two windows: the control panel and the
// plane window; the program ends when the plane window is closed or Exit is
// pressed, with exit code 0.

#include "plot/PlotSession.h"
#include "windows/ControlPanel.h"
#include "windows/ErrorBox.h"

#include <windows.h>

#include <commctrl.h>
#include <objbase.h>

#include <exception>

// NOLINTNEXTLINE(readability-identifier-naming): Windows' name for the entry
int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*commandLine*/,
                    int /*show*/) {
    // The accessibility annotations are COM objects of this thread.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // The buttons, edits and static texts, and the tooltips (a class of the bar controls).
    INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX),
                                  ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    int code = 0;
    try {
        graph2d::TControl_Panel Control_Panel(instance);
        code = Control_Panel.RunMessageLoop();
    } catch (const std::exception& fault) {
        // The panel itself could not be made: nothing to go on with.
        graph2d::ShowOutcomeBox(nullptr, graph2d::FaultOutcome(fault));
        code = 1;
    }
    if (SUCCEEDED(com))
        CoUninitialize();
    return code;
}
