#pragma once
// How the picture meets a scaled screen: each picture pixel becomes a whole
// square of device pixels, and the window is sized in logical pixels so that
// its device size is exactly the picture's.

#include <algorithm>
#include <cmath>

namespace graph2d {

// Device pixels per picture pixel at the screen's scale factor `ratio`: the
// largest whole number not above it, at least 1. The tolerance keeps a ratio
// computed as 1.9999999 at 2.
inline int PixelsPerPicturePixel(double ratio) {
    return std::max(1, static_cast<int>(std::floor(ratio + 1e-6)));
}

// The least logical length whose device length is at least `devicePixels` at
// `ratio`, rounded as Qt rounds a window's size to device pixels (half away from
// zero). At 1, 1.25, 1.5 and 2 it is exact: 500 at 1.5 is 333 logical.
inline int LogicalLength(int devicePixels, double ratio) {
    const auto device = [ratio](int logical) {
        return static_cast<int>(std::floor(logical * ratio + 0.5));
    };
    int logical = std::max(1, static_cast<int>(std::floor(devicePixels / ratio)));
    while (logical > 1 && device(logical - 1) >= devicePixels)
        --logical;
    while (device(logical) < devicePixels)
        ++logical;
    return logical;
}

} // namespace graph2d
