/*
 * Puts the palette DIB on the screen as a child window and turns a choice from its context menu
 * into a command for the parent. PictureChanged copies new pixels into the DIB and SetScale
 * changes how large they are drawn; both invalidate the window, and OnPaint then draws the whole
 * DIB at the present k_.
 */
#include "windows/PictureView.h"

#include "windows/Commands.h"
#include "windows/Handles.h"
#include "windows/Win32Error.h"
#include "windows/WindowClass.h"

#include <windowsx.h>

namespace graph2d {

namespace {

constexpr const wchar_t* kClassName = L"Graph2dPicture";

} // namespace

PictureView::PictureView(HINSTANCE instance, HWND parent, int side) : dib_(side), side_(side) {
    RegisterWindowClass<PictureView>(instance, kClassName, nullptr);
    CreateWindowExW(0, kClassName, L"Image1", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, side, side,
                    parent, nullptr, instance, this);
    if (window_ == nullptr)
        ThrowLastError();
}

PictureView::~PictureView() {
    // dib_ is destroyed only after this body, so the window is gone before the DIB it paints from.
    if (window_ != nullptr)
        DestroyWindow(window_);
}

void PictureView::SetScale(int k) {
    k_ = k;
    SetWindowPos(window_, nullptr, 0, 0, side_ * k, side_ * k, SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(window_, nullptr, FALSE);
}

void PictureView::PictureChanged(const Bitmap& picture) {
    dib_.CopyPixels(picture);
    InvalidateRect(window_, nullptr, FALSE);
    // Paints now instead of when the message queue runs empty, so the change shows even if the
    // caller goes on working.
    UpdateWindow(window_);
}

LRESULT PictureView::Procedure(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_ERASEBKGND:
        // Every pixel is painted.
        return 1;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        SetFocus(window_);
        break;
    case WM_CONTEXTMENU:
        OnContextMenu(lParam);
        return 0;
    default:
        break;
    }
    // The default procedure also turns the release of the right button into WM_CONTEXTMENU.
    return DefWindowProcW(window_, message, wParam, lParam);
}

void PictureView::OnPaint() {
    const PaintScope paint(window_);
    dib_.Paint(paint.Dc(), k_);
}

void PictureView::OnContextMenu(LPARAM at) {
    POINT point{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
    // From the keyboard (Shift+F10, the Menu key): over the picture.
    if (at == -1) {
        // A quarter of the way in from the top left: a side of 400 at k 2 gives (200, 200), then
        // turned into screen coordinates.
        point = POINT{side_ * k_ / 4, side_ * k_ / 4};
        ClientToScreen(window_, &point);
    }
    auto* const instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window_, GWLP_HINSTANCE));
    const Menu menu(LoadMenuW(instance, MAKEINTRESOURCEW(GRAPH2D_PICTURE_MENU)));
    if (!menu)
        return;
    // With TPM_RETURNCMD the choice is returned instead of posted as a message; 0 means that
    // nothing was chosen.
    const BOOL chosen = TrackPopupMenu(GetSubMenu(menu.get(), 0), TPM_RETURNCMD | TPM_RIGHTBUTTON,
                                       point.x, point.y, 0, window_, nullptr);
    if (chosen != 0)
        SendMessageW(GetParent(window_), WM_COMMAND, static_cast<WPARAM>(chosen), 0);
}

} // namespace graph2d
