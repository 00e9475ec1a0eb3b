#pragma once
// Both windows have a caption, a system menu and a minimise box, and neither
// can be resized or maximised: their controls stand at fixed places.

#include <windows.h>

namespace graph2d {

inline constexpr DWORD kFixedWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

// The outer size of a window of this style whose client area is `width` x
// `height` device pixels at `dpi`.
inline SIZE OuterSize(int width, int height, DWORD exStyle, UINT dpi) {
    RECT rect{0, 0, width, height};
    AdjustWindowRectExForDpi(&rect, kFixedWindowStyle, FALSE, exStyle, dpi);
    return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

// Gives `window` the outer size `outer`, at the place Windows suggests on a
// change of dpi, or where it stands when there is no suggestion.
inline void Resize(HWND window, SIZE outer, const RECT* suggested) {
    if (suggested != nullptr)
        SetWindowPos(window, nullptr, suggested->left, suggested->top, outer.cx, outer.cy,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    else
        SetWindowPos(window, nullptr, 0, 0, outer.cx, outer.cy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace graph2d
