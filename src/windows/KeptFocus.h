#pragma once
// A window with controls keeps its place for the keyboard as a dialog does:
// the control that had the focus when the window was deactivated (an error
// box, another window, another program) gets it back, with its caret and
// selection, when the window is active again. Without this Windows puts
// the focus on the window itself, where no key does anything.

#include <windows.h>

namespace graph2d {

class KeptFocus {
  public:
    // WM_ACTIVATE of `window`: remembers the focused control on deactivation,
    // gives it back (or `first`) on activation. The message is then handled.
    void Activate(HWND window, WPARAM wParam, HWND first) {
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND focus = GetFocus();
            if (focus != nullptr && IsChild(window, focus) != 0)
                saved_ = focus;
        } else if (HIWORD(wParam) == 0) {
            // Not while minimised, as Windows does.
            GiveBack(window, first);
        }
    }

    // WM_SETFOCUS of `window`, and activation: the focus goes on to the kept
    // control, or to `first` while there is none that can take it.
    void GiveBack(HWND window, HWND first) const {
        HWND target = saved_ != nullptr && IsChild(window, saved_) != 0 &&
                              IsWindowVisible(saved_) != 0 && IsWindowEnabled(saved_) != 0
                          ? saved_
                          : first;
        if (target != nullptr)
            SetFocus(target);
    }

  private:
    HWND saved_ = nullptr;
};

} // namespace graph2d
