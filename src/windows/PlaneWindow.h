#pragma once
// The plane window, `Draw2D`: the picture and nothing else, its
// client area exactly the picture on the screen. It is the program's main
// window: closing it ends the program.

#include "plot/PlotSession.h"
#include "windows/Accessibility.h"
#include "windows/Handles.h"
#include "windows/KeptFocus.h"
#include "windows/PictureView.h"

#include <windows.h>

#include <memory>
#include <string_view>

namespace graph2d {

class PlaneWindow {
  public:
    // The window as first made, not yet shown: caption "2D Graphic Plane" at left
    // 311, top 91. Commands it does not handle itself (F1) go to `helper`.
    PlaneWindow(HINSTANCE instance, TPlotSession& session, Accessibility& accessibility,
                HWND helper);
    ~PlaneWindow();
    PlaneWindow(const PlaneWindow&) = delete;
    PlaneWindow& operator=(const PlaneWindow&) = delete;

    HWND Handle() const { return window_; }

    // Loads the plane's palette into the picture's colour table and shows its
    // pixels; throws the Win32 fault when the table cannot be loaded.
    void LoadPicture();
    // Titles the window "Function y=f(x)", puts it at left 400, top 40, shows it.
    void Present();
    // Shows the window where it is (after a failed start).
    void Show();
    void Hide();

    // The picture changed: shown again, and described to screen readers.
    void PictureChanged();
    void DescribePicture(std::string_view description);

    // Ctrl+S, Ctrl+C and F1 while this window is active; true when `message` was one.
    bool TranslateKeys(MSG& message);

    void Attach(HWND window) { window_ = window; }
    LRESULT Procedure(UINT message, WPARAM wParam, LPARAM lParam);

  private:
    // A client area of the picture's device size at `dpi`, fixed.
    void FitToDpi(UINT dpi, const RECT* suggested);
    void OnCommand(WORD command);
    // The picture's window, once it is made.
    HWND Picture() const;

    TPlotSession& session_;
    Accessibility& accessibility_;
    HWND helper_;
    Accelerators keys_;
    HWND window_ = nullptr;
    std::unique_ptr<PictureView> picture_;
    KeptFocus focus_;
};

} // namespace graph2d
