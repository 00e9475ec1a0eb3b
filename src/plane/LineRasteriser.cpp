#include "number/Extended.h"
#include "plane/Graph2d_256_2005.h"

#include <algorithm>
#include <utility>

namespace graph2d {

void TDraw2D::PutLine(TPixelPoint a, TPixelPoint b, std::uint8_t index) {
    // The bitmap's own size bounds the writes, whatever the image's size says.
    const std::int32_t w = Image1.Picture.Width();
    const std::int32_t h = Image1.Picture.Height();
    if (a.x < 0 || a.x >= w || b.x < 0 || b.x >= w || a.y < 0 || a.y >= h || b.y < 0 || b.y >= h)
        return;

    // Always traced from the left end, so both directions set the same pixels.
    std::int32_t dx = b.x - a.x;
    if (dx < 0) {
        std::swap(a, b);
        dx = -dx;
    }
    const std::int32_t dy = b.y - a.y;

    std::int32_t cx = a.x;
    std::int32_t cy = a.y;
    std::int32_t rowNumber = cy;
    CurrentRow = Image1.Picture.ScanLine(cy);
    CurrentRow[cx] = index;

    // A row's address is fetched only when the row changes.
    const auto write = [&](std::int32_t c, std::int32_t r) {
        if (r != rowNumber) {
            CurrentRow = Image1.Picture.ScanLine(r);
            rowNumber = r;
        }
        CurrentRow[c] = index;
    };

    if (dx == 0 && dy > 0) { // vertical, downwards
        for (std::int32_t r = a.y + 1; r <= b.y; ++r)
            write(a.x, r);
    } else if (dx == 0) { // vertical, upwards; a = b is the single pixel
        for (std::int32_t r = b.y; r <= a.y - 1; ++r)
            write(a.x, r);
    } else if (dy == 0) { // horizontal
        for (std::int32_t c = a.x + 1; c <= b.x; ++c)
            write(c, a.y);
    } else if (dy == dx) { // diagonal, downwards
        for (std::int32_t k = 1; k <= dx; ++k)
            write(a.x + k, a.y + k);
    } else if (dy == -dx) { // diagonal, upwards
        for (std::int32_t k = 1; k <= dx; ++k)
            write(a.x + k, a.y - k);
    } else if (dy > 0 && dx < dy) { // steep, downwards
        std::int32_t d = 2 * dx - dy;
        while (cy < b.y) {
            ++cy;
            if (d > 0) {
                ++cx;
                d += 2 * (dx - dy);
            } else {
                d += 2 * dx;
            }
            write(cx, cy);
        }
    } else if (dy > 0) { // shallow, downwards
        std::int32_t d = 2 * dy - dx;
        while (cx < b.x) {
            ++cx;
            if (d > 0) {
                ++cy;
                d += 2 * (dy - dx);
            } else {
                d += 2 * dy;
            }
            write(cx, cy);
        }
    } else if (dx < -dy) { // steep, upwards
        const std::int32_t e = -dy;
        std::int32_t d = 2 * dx - e;
        while (cy > b.y) {
            --cy;
            if (d > 0) {
                ++cx;
                d += 2 * (dx - e);
            } else {
                d += 2 * dx;
            }
            write(cx, cy);
        }
    } else { // shallow, upwards
        const std::int32_t e = -dy;
        std::int32_t d = 2 * e - dx;
        while (cx < b.x) {
            ++cx;
            if (d > 0) {
                --cy;
                d += 2 * (e - dx);
            } else {
                d += 2 * e;
            }
            write(cx, cy);
        }
    }
}

void TDraw2D::PutPolyline(const TPointTable& table, std::uint16_t count, std::uint8_t index) {
    const extended::ControlWordGuard guard;
    const auto inside = [this](TPixelPoint p) {
        return p.x >= 0 && p.x < Image1.Picture.Width() && p.y >= 0 &&
               p.y < Image1.Picture.Height();
    };
    // The table holds 801 entries; a larger count stops at its end.
    const std::size_t points = std::min<std::size_t>(count, table.size());
    TPixelPoint p = MapPoint(table[0]);
    for (std::size_t k = 1; k < points; ++k) {
        const TPixelPoint q = MapPoint(table[k]);
        if (inside(p) && inside(q))
            PutLine(p, q, index);
        p = q;
    }
}

} // namespace graph2d
