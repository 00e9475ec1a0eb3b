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
// other one is the `At` it is drawn at), and where its marks, its labels and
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

// The world point `Along` on the axis drawn at `At`.
TPlanePoint OnAxis(const TAxisLayout& Axis, double Along, double At) {
    return Axis.AlongX ? TPlanePoint{Along, At} : TPlanePoint{At, Along};
}

void TextOut(BitmapCanvas& Canvas, TPixelPoint P, TPixelOffset Offset, std::string_view Text) {
    Canvas.TextOut(Beside(P.x, Offset.Columns), Beside(P.y, Offset.Rows), Text);
}

void DrawAxisLine(TDraw2D& Plane, const TAxisLayout& Axis, TColor Colour, double From, double To,
                  double At) {
    // x and y only: z is never written.
    const TPlanePoint from = OnAxis(Axis, From, At);
    const TPlanePoint to = OnAxis(Axis, To, At);
    Plane.AxisFrom.x = from.x;
    Plane.AxisFrom.y = from.y;
    Plane.AxisTo.x = to.x;
    Plane.AxisTo.y = to.y;
    Plane.DrawSegment(Plane.AxisFrom, Plane.AxisTo, Colour);
}

void DrawAxis(TDraw2D& Plane, const TAxisLayout& Axis, TColor Colour, double From, double To,
              double At) {
    const extended::ControlWordGuard guard;
    BitmapCanvas& canvas = Plane.Image1.Canvas;
    DrawAxisLine(Plane, Axis, Colour, From, To, At);
    canvas.Font.Color = Colour;
    canvas.Pen.Color = Colour;
    // A zero or negative width faults here, after the line and before any mark.
    const TAxisSpacing spacing = FindAxisSpacing(From, To);
    const TTickRange ticks = FindTicks(From, To, spacing.Spacing);

    // Tick k's pixel along the axis, and its pixel on the plane.
    const auto alongOf = [&](std::int64_t k) {
        const double position = TickPosition(k, spacing.Spacing);
        return Axis.AlongX ? Plane.MapX(position) : Plane.MapY(position);
    };
    const auto pixelOf = [&](std::int64_t k) {
        return Plane.MapPoint(OnAxis(Axis, TickPosition(k, spacing.Spacing), At));
    };
    const TickLabels labels(canvas);
    for (std::int64_t k = ticks.First;; ++k) {
        const std::int64_t last = LastOfRun(k, ticks.Last, alongOf);
        const TPixelPoint tick = pixelOf(k);
        // The mark before each label, as each tick of the run would draw it.
        for (const std::int64_t shown : labels.LeftVisible(k, last)) {
            canvas.MoveTo(Beside(tick.x, Axis.MarkFrom.Columns),
                          Beside(tick.y, Axis.MarkFrom.Rows));
            canvas.LineTo(Beside(tick.x, Axis.MarkTo.Columns), Beside(tick.y, Axis.MarkTo.Rows));
            TextOut(canvas, tick, Axis.Label, IntToText(shown));
        }
        k = last;
        if (k >= ticks.Last)
            break;
    }

    if (Axis.WhiteFactorBrush)
        canvas.Brush.Color = clWhite;
    const TPixelPoint end = Plane.MapPoint(OnAxis(Axis, To, At));
    if (Axis.ClearsFactor)
        TextOut(canvas, end, Axis.Times, "    ");
    TextOut(canvas, end, Axis.Times, "*10");
    TextOut(canvas, end, Axis.Exponent, IntToText(spacing.Exponent));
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
    DrawAxisLine(*this, kAxisX, Colour, From, To, At);
}

void TDraw2D::DrawAxisLineY(TColor Colour, double From, double To, double At) {
    DrawAxisLine(*this, kAxisY, Colour, From, To, At);
}

void TDraw2D::DrawAxisX(TColor Colour, double From, double To, double At) {
    DrawAxis(*this, kAxisX, Colour, From, To, At);
}

void TDraw2D::DrawAxisY(TColor Colour, double From, double To, double At) {
    DrawAxis(*this, kAxisY, Colour, From, To, At);
}

} // namespace graph2d
