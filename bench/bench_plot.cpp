// A whole Draw on the stored defaults beside the sum of its parts: compiling,
// 500 evaluations, clearing and the polyline. The difference is what the
// axes with their labels and the glue between the steps cost.

#include "command/PlotCommand.h"
#include "expression/CompileExpression.h"
#include "platform/FloatingPoint.h"

#include <benchmark/benchmark.h>

namespace {

using namespace graph2d;

const TPanelTexts kDefaults;

void PreparePlane(TDraw2D& plane) {
    plane.InitPlane(500, 500);
    TPlotCommand command;
    command.Explicit_Curve(kDefaults, plane); // loads the font and fills the glyph cache
}

void BM_WholeDraw(benchmark::State& state) {
    TDraw2D plane;
    PreparePlane(plane);
    TPlotCommand command;
    for (auto _ : state) {
        const TPlotOutcome outcome = command.Explicit_Curve(kDefaults, plane);
        benchmark::DoNotOptimize(outcome.Kind);
    }
}
BENCHMARK(BM_WholeDraw)->Unit(benchmark::kMicrosecond);

// The same work without the axes, the number reading and the outcome.
void BM_PartsAlone(benchmark::State& state) {
    TDraw2D plane;
    PreparePlane(plane);
    std::string errorText;
    for (auto _ : state) {
        TPostfixProgram program;
        CompileExpression(kDefaults.Function, errorText, program);
        plane.ClearPlane(kBackgroundIndex);
        plane.SetWindow(-2, 2, -0.5, 2.5);
        double x = -2.0;
        for (int i = 0; i < 500; ++i) {
            plane.X = x;
            plane.Points[i] = {x, plane.EvaluatePostfix(program, errorText), 0.0};
            x = static_cast<double>(static_cast<Extended>(x) + 0.008);
        }
        plane.PutPolyline(plane.Points, 500, kCurveIndex);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PartsAlone)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
