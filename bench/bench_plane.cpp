// The graphic plane on the default plot (window -2 to 2 by -0.5 to 2.5, 500 x
// 500 pixels): clearing the picture, joining the 500 points of the default
// curve, and drawing both axes with their labels, in microseconds.

#include "plane/Graph2d_256_2005.h"
#include "raster/GlyphTable.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using namespace graph2d;

constexpr int kPoints = 500;

// A plane as the plot command leaves it before the axes: cleared, mapped, and
// with the canvas font set.
void PreparePlane(TDraw2D& plane) {
    plane.InitPlane(500, 500);
    plane.SetWindow(-2, 2, -0.5, 2.5);
    plane.Image1.Canvas.Font.Height = kLabelCellHeight;
}

// sqrt(4.1 - x^2) * |sin(15x)| at x = -2 + i * 0.008.
void SampleDefaultCurve(TPointTable& points) {
    for (int i = 0; i < kPoints; ++i) {
        const double x = -2.0 + i * 0.008;
        points[i] = {x, std::sqrt(4.1 - x * x) * std::fabs(std::sin(15 * x)), 0.0};
    }
}

void BM_ClearPlane(benchmark::State& state) {
    TDraw2D plane;
    PreparePlane(plane);
    for (auto _ : state) {
        plane.ClearPlane(kBackgroundIndex);
        benchmark::DoNotOptimize(plane.CurrentRow);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ClearPlane)->Unit(benchmark::kMicrosecond);

void BM_PutPolylineDefaultCurve(benchmark::State& state) {
    TDraw2D plane;
    PreparePlane(plane);
    SampleDefaultCurve(plane.Points);
    for (auto _ : state) {
        plane.PutPolyline(plane.Points, kPoints, kCurveIndex);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PutPolylineDefaultCurve)->Unit(benchmark::kMicrosecond);

// Both axes as every Draw after the first draws them: font loaded, glyphs cached.
void BM_BothAxesWithLabels(benchmark::State& state) {
    TDraw2D plane;
    PreparePlane(plane);
    plane.DrawAxisX(clRed, -2, 2, 0);
    plane.DrawAxisY(clRed, -0.5, 2.5, 0);
    for (auto _ : state) {
        plane.DrawAxisX(clRed, -2, 2, 0);
        plane.DrawAxisY(clRed, -0.5, 2.5, 0);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BothAxesWithLabels)->Unit(benchmark::kMicrosecond);

// The first Draw of a new plane: the font face is opened and each glyph
// rasterised once (the plane's set-up is included).
void BM_BothAxesFirstDraw(benchmark::State& state) {
    for (auto _ : state) {
        TDraw2D plane;
        PreparePlane(plane);
        plane.DrawAxisX(clRed, -2, 2, 0);
        plane.DrawAxisY(clRed, -0.5, 2.5, 0);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BothAxesFirstDraw)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
