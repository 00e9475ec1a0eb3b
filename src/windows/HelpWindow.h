#pragma once
// The help: the README's tables of the formula language and the messages, in
// a window of its own that F1 opens and Escape closes.

#include "windows/Handles.h"
#include "windows/KeptFocus.h"

#include <windows.h>

namespace graph2d {

class HelpWindow {
  public:
    explicit HelpWindow(HINSTANCE instance);
    ~HelpWindow();
    HelpWindow(const HelpWindow&) = delete;
    HelpWindow& operator=(const HelpWindow&) = delete;

    HWND Handle() const { return window_; }
    // Shows the window in front, the text with the keyboard focus.
    void Show();
    // Escape while the help is active; true when `message` was it.
    bool TranslateKeys(MSG& message);

    void Attach(HWND window) { window_ = window; }
    LRESULT Procedure(UINT message, WPARAM wParam, LPARAM lParam);

  private:
    void Layout(UINT dpi);

    HWND window_ = nullptr;
    HWND text_ = nullptr;
    GdiObject<HFONT> font_;
    Accelerators keys_;
    KeptFocus focus_;
};

} // namespace graph2d
