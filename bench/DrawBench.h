#pragma once
// A whole Draw of the defaults, repeated on one plane.

#include "plot/PlotCommand.h"

#include <benchmark/benchmark.h>

// Inline, as every definition in a header: one copy in the program.
inline void PreparePlane(const graph2d::TPanelTexts& defaults, graph2d::TDraw2D& plane) {
    plane.InitPlane(500, 500);
    graph2d::TPlotCommand command;
    command.Explicit_Curve(defaults, plane); // loads the font and fills the glyph cache
}

inline void WholeDraw(benchmark::State& state) {
    const graph2d::TPanelTexts defaults;
    graph2d::TDraw2D plane;
    PreparePlane(defaults, plane);
    graph2d::TPlotCommand command;
    for (auto _ : state) {
        const graph2d::TPlotOutcome outcome = command.Explicit_Curve(defaults, plane);
        benchmark::DoNotOptimize(outcome.Kind);
    }
}
