#pragma once
// The picture, `Image1`: a child window over the palette DIB, each picture
// pixel shown as k x k device pixels. It takes the keyboard focus, so that the
// keyboard reaches its context menu ("Save Picture As…", "Copy Picture"),
// whose commands go to the window that holds it.

#include "raster/Bitmap.h"
#include "windows/PaletteDib.h"

#include <windows.h>

namespace graph2d {

class PictureView {
  public:
    // The window of `side` x `side` picture pixels in `parent`, at (0, 0).
    PictureView(HINSTANCE instance, HWND parent, int side);
    ~PictureView();
    PictureView(const PictureView&) = delete;
    PictureView& operator=(const PictureView&) = delete;

    HWND Handle() const { return window_; }
    PaletteDib& Dib() { return dib_; }
    const PaletteDib& Dib() const { return dib_; }

    // Device pixels per picture pixel; resizes the window to match.
    void SetScale(int k);
    // Shows `picture`'s present indices.
    void PictureChanged(const Bitmap& picture);

    // The window procedure's object side.
    void Attach(HWND window) { window_ = window; }
    LRESULT Procedure(UINT message, WPARAM wParam, LPARAM lParam);

  private:
    void OnPaint();
    void OnContextMenu(LPARAM at);

    PaletteDib dib_;
    int side_;
    int k_ = 1;
    HWND window_ = nullptr;
};

} // namespace graph2d
