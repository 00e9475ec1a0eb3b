#include "number/DecimalConversion.h"
#include "number/Extended.h"
#include "plane/AxisTicks.h"
#include "plane/Graph2d_256_2005.h"
#include "plane/TickLabels.h"

#include <algorithm>
#include <limits>
#include <string_view>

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

// A place in pixels relative to another: columns right, rows down.
struct TPixelOffset {
    int Columns = 0;
    int Rows = 0;
};

// How an axis lies on the plane: the world coordinate it runs along (the
// other one is the `at` it is drawn at), and where its marks, its labels and
// its scale factor ("*10" and the exponent, by the axis's far end) go.
struct TAxisLayout {
    bool AlongX = true;
    TPixelOffset MarkFrom, MarkTo; // the mark across the axis, from the tick
    TPixelOffset Label;            // the label's corner, from the tick
    bool WhiteFactorBrush = false; // the factor is written on a white brush
    bool ClearsFactor = false;     // four blanks on the brush clear its place first
    TPixelOffset Times, Exponent;  // "*10" and the exponent, from the far end
};

constexpr TAxisLayout kAxisX{.AlongX = true,
                             .MarkFrom = {0, -3},
                             .MarkTo = {0, 3},
                             .Label = {3, 5},
                             .WhiteFactorBrush = true,
                             .ClearsFactor = false,
                             .Times = {-40, 5},
                             .Exponent = {-20, 1}};

constexpr TAxisLayout kAxisY{.AlongX = false,
                             .MarkFrom = {-3, 0},
                             .MarkTo = {3, 0},
                             .Label = {-25, -15},
                             .WhiteFactorBrush = false,
                             .ClearsFactor = true,
                             .Times = {5, 10},
                             .Exponent = {25, 3}};

// The world point `along` on the axis drawn at `at`.
TPlanePoint OnAxis(const TAxisLayout& axis, double along, double at) {
    return axis.AlongX ? TPlanePoint{along, at} : TPlanePoint{at, along};
}

void TextOut(BitmapCanvas& canvas, TPixelPoint p, TPixelOffset offset, std::string_view text) {
    canvas.TextOut(Beside(p.x, offset.Columns), Beside(p.y, offset.Rows), text);
}

void DrawAxisLine(TDraw2D& plane, const TAxisLayout& axis, TColor colour, double from, double to,
                  double at) {
    // x and y only: z is never written.
    const TPlanePoint start = OnAxis(axis, from, at);
    const TPlanePoint end = OnAxis(axis, to, at);
    plane.AxisFrom.x = start.x;
    plane.AxisFrom.y = start.y;
    plane.AxisTo.x = end.x;
    plane.AxisTo.y = end.y;
    plane.DrawSegment(plane.AxisFrom, plane.AxisTo, colour);
}

void DrawAxis(TDraw2D& plane, const TAxisLayout& axis, TColor colour, double from, double to,
              double at) {
    const extended::ControlWordGuard guard;
    BitmapCanvas& canvas = plane.Image1.Canvas;
    if (axis.AlongX)
        plane.DrawAxisLineX(colour, from, to, at);
    else
        plane.DrawAxisLineY(colour, from, to, at);
    canvas.Font.Color = colour;
    canvas.Pen.Color = colour;
    // A zero or negative width faults here, after the line and before any mark.
    const TAxisSpacing spacing = FindAxisSpacing(from, to);
    const TTickRange ticks = FindTicks(from, to, spacing.Spacing);

    // Tick k's pixel along the axis, and its pixel on the plane.
    const auto alongOf = [&](std::int64_t k) {
        const double position = TickPosition(k, spacing.Spacing);
        return axis.AlongX ? plane.MapX(position) : plane.MapY(position);
    };
    const auto pixelOf = [&](std::int64_t k) {
        return plane.MapPoint(OnAxis(axis, TickPosition(k, spacing.Spacing), at));
    };
    const TickLabels labels(canvas);
    for (std::int64_t k = ticks.First;; ++k) {
        const std::int64_t last = LastOfRun(k, ticks.Last, alongOf);
        const TPixelPoint tick = pixelOf(k);
        // The mark before each label, as each tick of the run would draw it.
        for (const std::int64_t shown : labels.LeftVisible(k, last)) {
            canvas.MoveTo(Beside(tick.x, axis.MarkFrom.Columns),
                          Beside(tick.y, axis.MarkFrom.Rows));
            canvas.LineTo(Beside(tick.x, axis.MarkTo.Columns), Beside(tick.y, axis.MarkTo.Rows));
            TextOut(canvas, tick, axis.Label, IntToText(shown));
        }
        k = last;
        if (k >= ticks.Last)
            break;
    }

    if (axis.WhiteFactorBrush)
        canvas.Brush.Color = clWhite;
    const TPixelPoint end = plane.MapPoint(OnAxis(axis, to, at));
    if (axis.ClearsFactor)
        TextOut(canvas, end, axis.Times, "    ");
    TextOut(canvas, end, axis.Times, "*10");
    TextOut(canvas, end, axis.Exponent, IntToText(spacing.Exponent));
}

} // namespace

void TDraw2D::DrawSegment(TPlanePoint p1, TPlanePoint p2, TColor colour) {
    const extended::ControlWordGuard guard;
    BitmapCanvas& canvas = Image1.Canvas;
    canvas.Pen.Color = colour;
    const std::int32_t x1 = MapX(p1.x);
    const std::int32_t y1 = MapY(p1.y);
    canvas.MoveTo(x1, y1);
    const std::int32_t x2 = MapX(p2.x);
    const std::int32_t y2 = MapY(p2.y);
    canvas.LineTo(x2, y2);
}

void TDraw2D::DrawAxisLineX(TColor colour, double from, double to, double at) {
    DrawAxisLine(*this, kAxisX, colour, from, to, at);
}

void TDraw2D::DrawAxisLineY(TColor colour, double from, double to, double at) {
    DrawAxisLine(*this, kAxisY, colour, from, to, at);
}

void TDraw2D::DrawAxisX(TColor colour, double from, double to, double at) {
    DrawAxis(*this, kAxisX, colour, from, to, at);
}

void TDraw2D::DrawAxisY(TColor colour, double from, double to, double at) {
    DrawAxis(*this, kAxisY, colour, from, to, at);
}

} // namespace graph2d
