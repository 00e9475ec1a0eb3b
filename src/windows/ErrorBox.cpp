#include "windows/ErrorBox.h"

#include "raster/Utf16.h"

#include <vector>

namespace graph2d {

namespace {

// Every other window of the program's thread disabled while a box is shown,
// and enabled again after: the box is modal to the whole program, as the
// system disables only its owner.
class OtherWindowsDisabled {
  public:
    explicit OtherWindowsDisabled(HWND owner) : owner_(owner) {
        EnumThreadWindows(GetCurrentThreadId(), Disable, reinterpret_cast<LPARAM>(this));
    }
    ~OtherWindowsDisabled() {
        for (HWND window : disabled_)
            EnableWindow(window, TRUE);
    }
    OtherWindowsDisabled(const OtherWindowsDisabled&) = delete;
    OtherWindowsDisabled& operator=(const OtherWindowsDisabled&) = delete;

  private:
    static BOOL CALLBACK Disable(HWND window, LPARAM self) {
        auto* scope = reinterpret_cast<OtherWindowsDisabled*>(self);
        if (window != scope->owner_ && IsWindowVisible(window) && IsWindowEnabled(window)) {
            EnableWindow(window, FALSE);
            scope->disabled_.push_back(window);
        }
        return TRUE;
    }

    HWND owner_;
    std::vector<HWND> disabled_;
};

} // namespace

void ShowErrorBox(HWND owner, std::string_view caption, std::string_view text) {
    const OtherWindowsDisabled modal(owner);
    MessageBoxW(owner, Wide(text).c_str(), Wide(caption).c_str(), MB_OK | MB_ICONERROR);
}

void ShowOutcomeBox(HWND owner, const TPlotOutcome& outcome) {
    ShowErrorBox(owner, outcome.Caption, outcome.Text);
}

} // namespace graph2d
