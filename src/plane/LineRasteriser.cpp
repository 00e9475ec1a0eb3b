#include "number/Extended.h"
#include "plane/Graph2d_256_2005.h"

#include <algorithm>
#include <utility>

namespace graph2d {

void TDraw2D::PutLine(TPixelPoint A, TPixelPoint B, std::uint8_t Index) {
    // The bitmap's own size bounds the writes, whatever the image's size says.
    const std::int32_t W = Image1.Picture.Width();
    const std::int32_t H = Image1.Picture.Height();
    if (A.x < 0 || A.x >= W || B.x < 0 || B.x >= W || A.y < 0 || A.y >= H || B.y < 0 || B.y >= H)
        return;

    // Always traced from the left end, so both directions set the same pixels.
    std::int32_t dx = B.x - A.x;
    if (dx < 0) {
        std::swap(A, B);
        dx = -dx;
    }
    const std::int32_t dy = B.y - A.y;

    std::int32_t cx = A.x;
    std::int32_t cy = A.y;
    std::int32_t rowNumber = cy;
    CurrentRow = Image1.Picture.ScanLine(cy);
    CurrentRow[cx] = Index;

    // A row's address is fetched only when the row changes.
    const auto write = [&](std::int32_t c, std::int32_t r) {
        if (r != rowNumber) {
            CurrentRow = Image1.Picture.ScanLine(r);
            rowNumber = r;
        }
        CurrentRow[c] = Index;
    };

    if (dx == 0 && dy > 0) { // vertical, downwards
        for (std::int32_t r = A.y + 1; r <= B.y; ++r)
            write(A.x, r);
    } else if (dx == 0) { // vertical, upwards; A = B is the single pixel
        for (std::int32_t r = B.y; r <= A.y - 1; ++r)
            write(A.x, r);
    } else if (dy == 0) { // horizontal
        for (std::int32_t c = A.x + 1; c <= B.x; ++c)
            write(c, A.y);
    } else if (dy == dx) { // diagonal, downwards
        for (std::int32_t k = 1; k <= dx; ++k)
            write(A.x + k, A.y + k);
    } else if (dy == -dx) { // diagonal, upwards
        for (std::int32_t k = 1; k <= dx; ++k)
            write(A.x + k, A.y - k);
    } else if (dy > 0 && dx < dy) { // steep, downwards
        std::int32_t d = 2 * dx - dy;
        while (cy < B.y) {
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
        while (cx < B.x) {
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
        while (cy > B.y) {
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
        while (cx < B.x) {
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

void TDraw2D::PutPolyline(const TPointTable& Table, std::uint16_t Count, std::uint8_t Index) {
    const extended::ControlWordGuard guard;
    const auto inside = [this](TPixelPoint p) {
        return p.x >= 0 && p.x < Image1.Picture.Width() && p.y >= 0 &&
               p.y < Image1.Picture.Height();
    };
    // The table holds 801 entries; a larger count stops at its end.
    const std::size_t count = std::min<std::size_t>(Count, Table.size());
    TPixelPoint P = MapPoint(Table[0]);
    for (std::size_t k = 1; k < count; ++k) {
        const TPixelPoint Q = MapPoint(Table[k]);
        if (inside(P) && inside(Q))
            PutLine(P, Q, Index);
        P = Q;
    }
}

} // namespace graph2d
