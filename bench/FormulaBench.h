#pragma once
// The formula benchmarks' common part: the 500 default sample points and a
// compiled formula evaluated at each. Included by one file per core (the x87
// one and the portable one beside it), so its functions have internal linkage:
// each file gets the copy that calls its own core.

#include "expression/CompileExpression.h"
#include "expression/EvaluatePostfix.h"

#include <benchmark/benchmark.h>

#include <array>
#include <stdexcept>
#include <string>

namespace {

constexpr int kPoints = 500;

// x = -2 + i * 0.008: the 500 segments of the default range -2 to 2.
const std::array<double, kPoints>& SamplePoints() {
    static const std::array<double, kPoints> points = [] {
        std::array<double, kPoints> p{};
        for (int i = 0; i < kPoints; ++i)
            p[i] = -2.0 + i * 0.008;
        return p;
    }();
    return points;
}

void CountPoints(benchmark::State& State) {
    State.SetItemsProcessed(State.iterations() * kPoints);
    State.counters["per_point"] =
        benchmark::Counter(static_cast<double>(State.iterations()) * kPoints,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void EvaluateFormula(benchmark::State& State, const char* Formula) {
    graph2d::TPostfixProgram program;
    std::string errorText;
    graph2d::CompileExpression(Formula, errorText, program);
    if (!errorText.empty())
        throw std::runtime_error("the formula does not compile");
    graph2d::TVariableBank bank;
    for (auto _ : State) {
        double sum = 0.0;
        for (const double x : SamplePoints()) {
            bank.X = x;
            sum += graph2d::EvaluatePostfix(program, errorText, bank);
        }
        benchmark::DoNotOptimize(sum);
    }
    CountPoints(State);
}

} // namespace
