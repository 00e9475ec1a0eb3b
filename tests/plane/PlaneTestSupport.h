#pragma once
// Shared helpers of the plane tests: a plane of the program's size and ways
// to read its pixels back.

#include "number/Extended.h"
#include "plane/Graph2d_256_2005.h"

#include <cstdint>
#include <set>
#include <utility>

namespace graph2d::test {

inline std::uint8_t PixelAt(const TDraw2D& plane, int x, int y) {
    return plane.Image1.Picture.ScanLine(y)[x];
}

// Pixels that are not `background`, as (column, row).
inline std::set<std::pair<int, int>> PixelsNot(const TDraw2D& plane, std::uint8_t background) {
    std::set<std::pair<int, int>> found;
    for (int y = 0; y < plane.Image1.Picture.Height(); ++y)
        for (int x = 0; x < plane.Image1.Picture.Width(); ++x)
            if (PixelAt(plane, x, y) != background)
                found.emplace(x, y);
    return found;
}

// Colour-table indices the canvas draws clRed and clWhite with.
inline constexpr std::uint8_t kRedIndex = 5;
inline constexpr std::uint8_t kWhiteIndex = 215;

} // namespace graph2d::test
