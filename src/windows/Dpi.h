#pragma once
// Lengths are written at 96 dpi, the screen the layout was designed for, and
// scaled where they are used to the dpi of the monitor the window is on.

#include <windows.h>

#include <algorithm>

namespace graph2d {

inline constexpr int kDesignDpi = 96;

// `length` design pixels in device pixels at `dpi`, rounded to the nearest.
inline int Scaled(int length, UINT dpi) {
    return MulDiv(length, static_cast<int>(dpi), kDesignDpi);
}

// Device pixels per picture pixel at `dpi`: the largest whole number not above
// dpi / 96, at least 1, so that the picture is never smoothed (at 144 dpi: 1).
inline int PixelsPerPicturePixel(UINT dpi) {
    return std::max(1, static_cast<int>(dpi) / kDesignDpi);
}

} // namespace graph2d
