#pragma once
// A whole Draw of the stored defaults, repeated on one plane.

#include "plot/PlotCommand.h"

#include <benchmark/benchmark.h>

namespace {

const graph2d::TPanelTexts kDefaults;

void PreparePlane(graph2d::TDraw2D& plane) {
    plane.InitPlane(500, 500);
    graph2d::TPlotCommand command;
    command.Explicit_Curve(kDefaults, plane); // loads the font and fills the glyph cache
}

void WholeDraw(benchmark::State& state) {
    graph2d::TDraw2D plane;
    PreparePlane(plane);
    graph2d::TPlotCommand command;
    for (auto _ : state) {
        const graph2d::TPlotOutcome outcome = command.Explicit_Curve(kDefaults, plane);
        benchmark::DoNotOptimize(outcome.Kind);
    }
}

} // namespace
