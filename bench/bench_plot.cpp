// A whole Draw on the defaults beside the sum of its parts: compiling,
// 500 evaluations, clearing and the polyline. The difference is what the
// axes with their labels and the glue between the steps cost. bench_plot_x87 is
// the same program over the x87 core.

#include "DrawBench.h"
#include "expression/CompileExpression.h"
#include "number/Extended.h"

namespace {

using namespace graph2d;

// A whole Draw on this build's own backend.
void BM_WholeDraw(benchmark::State& state) {
    WholeDraw(state);
}
BENCHMARK(BM_WholeDraw)->Unit(benchmark::kMicrosecond);

// The same work without the axes, the number reading and the outcome.
void BM_PartsAlone(benchmark::State& state) {
    const TPanelTexts defaults;
    TDraw2D plane;
    PreparePlane(defaults, plane);
    std::string errorText;
    for (auto _ : state) {
        TPostfixProgram program;
        CompileExpression(defaults.Function, errorText, program);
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
