#include "number/DecimalConversion.h"
#include "number/Extended.h"
#include "plane/AxisTicks.h"
#include "plane/Graph2d_256_2005.h"
#include "plane/TickLabels.h"

#include <algorithm>
#include <limits>

namespace graph2d {

namespace {

// A pixel a few steps from v; at the ends of the 32-bit range it stays there
// instead of wrapping round to the far side.
int Beside(std::int32_t v, int offset) {
    return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{v} + offset,
                                                     std::numeric_limits<std::int32_t>::min(),
                                                     std::numeric_limits<std::int32_t>::max()));
}

// The last tick of the run that begins at `k`: the ticks up to `last` that
// land on the same pixel position as k. Such ticks draw the same mark and put
// their labels on the same corner, each over the one before, so of a run only
// the labels that TickLabels finds still showing are drawn; a range of
// billions of multiples then costs a few ticks per pixel instead of one per
// multiple. Positions are monotonic in k, so the run is found by bisection.
template <class PixelOf>
std::int64_t LastOfRun(std::int64_t k, std::int64_t last, PixelOf pixelOf) {
    if (k >= last)
        return k;
    const std::int32_t pixel = pixelOf(k);
    if (pixelOf(k + 1) != pixel)
        return k;
    std::int64_t low = k + 1;
    std::int64_t high = last;
    while (low < high) {
        const std::int64_t middle = low + (high - low + 1) / 2;
        if (pixelOf(middle) == pixel)
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

} // namespace

void TDraw2D::DrawSegment(TPlanePoint P1, TPlanePoint P2, TColor Colour) {
    const extended::ControlWordGuard guard;
    BitmapCanvas& canvas = Image1.Canvas;
    canvas.Pen.Color = Colour;
    const std::int32_t x1 = MapX(P1.x);
    const std::int32_t y1 = MapY(P1.y);
    canvas.MoveTo(x1, y1);
    const std::int32_t x2 = MapX(P2.x);
    const std::int32_t y2 = MapY(P2.y);
    canvas.LineTo(x2, y2);
}

void TDraw2D::DrawAxisLineX(TColor Colour, double From, double To, double At) {
    AxisFrom.x = From;
    AxisFrom.y = At;
    AxisTo.x = To;
    AxisTo.y = At;
    DrawSegment(AxisFrom, AxisTo, Colour);
}

void TDraw2D::DrawAxisLineY(TColor Colour, double From, double To, double At) {
    AxisFrom.x = At;
    AxisFrom.y = From;
    AxisTo.x = At;
    AxisTo.y = To;
    DrawSegment(AxisFrom, AxisTo, Colour);
}

void TDraw2D::DrawAxisX(TColor Colour, double From, double To, double At) {
    const extended::ControlWordGuard guard;
    BitmapCanvas& canvas = Image1.Canvas;
    DrawAxisLineX(Colour, From, To, At);
    canvas.Font.Color = Colour;
    canvas.Pen.Color = Colour;
    // A zero or negative width faults here, after the line and before any mark.
    const TAxisSpacing spacing = FindAxisSpacing(From, To);
    const TTickRange ticks = FindTicks(From, To, spacing.Spacing);

    const auto columnOf = [&](std::int64_t k) { return MapX(TickPosition(k, spacing.Spacing)); };
    const TickLabels labels(canvas);
    for (std::int64_t k = ticks.First;; ++k) {
        const std::int64_t last = LastOfRun(k, ticks.Last, columnOf);
        const std::int32_t c = columnOf(k);
        const std::int32_t r = MapY(At);
        // The mark before each label, as each tick of the run would draw it.
        for (const std::int64_t shown : labels.LeftVisible(k, last)) {
            canvas.MoveTo(c, Beside(r, -3));
            canvas.LineTo(c, Beside(r, 3));
            canvas.TextOut(Beside(c, 3), Beside(r, 5), IntToText(shown));
        }
        k = last;
        if (k >= ticks.Last)
            break;
    }

    canvas.Brush.Color = clWhite;
    const std::int32_t right = MapX(To);
    const std::int32_t row = MapY(At);
    canvas.TextOut(Beside(right, -40), Beside(row, 5), "*10");
    canvas.TextOut(Beside(right, -20), Beside(row, 1), IntToText(spacing.Exponent));
}

void TDraw2D::DrawAxisY(TColor Colour, double From, double To, double At) {
    const extended::ControlWordGuard guard;
    BitmapCanvas& canvas = Image1.Canvas;
    DrawAxisLineY(Colour, From, To, At);
    canvas.Font.Color = Colour;
    canvas.Pen.Color = Colour;
    const TAxisSpacing spacing = FindAxisSpacing(From, To);
    const TTickRange ticks = FindTicks(From, To, spacing.Spacing);

    const auto rowOf = [&](std::int64_t k) { return MapY(TickPosition(k, spacing.Spacing)); };
    const TickLabels labels(canvas);
    for (std::int64_t k = ticks.First;; ++k) {
        const std::int64_t last = LastOfRun(k, ticks.Last, rowOf);
        const std::int32_t c = MapX(At);
        const std::int32_t r = rowOf(k);
        for (const std::int64_t shown : labels.LeftVisible(k, last)) {
            canvas.MoveTo(Beside(c, -3), r);
            canvas.LineTo(Beside(c, 3), r);
            canvas.TextOut(Beside(c, -25), Beside(r, -15), IntToText(shown));
        }
        k = last;
        if (k >= ticks.Last)
            break;
    }

    // Four blanks on the brush clear the place of the factor first.
    const std::int32_t column = MapX(At);
    const std::int32_t top = MapY(To);
    canvas.TextOut(Beside(column, 5), Beside(top, 10), "    ");
    canvas.TextOut(Beside(column, 5), Beside(top, 10), "*10");
    canvas.TextOut(Beside(column, 25), Beside(top, 3), IntToText(spacing.Exponent));
}

} // namespace graph2d
