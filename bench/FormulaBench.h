#pragma once
// The formula benchmarks' common part: the 500 default sample points and a
// compiled formula evaluated at each.

#include "expression/CompileExpression.h"
#include "expression/EvaluatePostfix.h"

#include <benchmark/benchmark.h>

#include <array>
#include <stdexcept>
#include <string>

// Inline, as every definition in a header: one copy in the program.
inline constexpr int kPoints = 500;
inline constexpr const char* kFormula = "sqrt(4.1-x^2)*abs(sin(15*x))";
inline constexpr const char* kFormulaWithoutSine = "sqrt(4.1-x^2)*abs(15*x)";

// x = -2 + i * 0.008: the 500 segments of the default range -2 to 2.
inline const std::array<double, kPoints>& SamplePoints() {
    static const std::array<double, kPoints> points = [] {
        std::array<double, kPoints> p{};
        for (int i = 0; i < kPoints; ++i)
            p[i] = -2.0 + i * 0.008;
        return p;
    }();
    return points;
}

inline void CountPoints(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * kPoints);
    state.counters["per_point"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kPoints,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

inline void EvaluateFormula(benchmark::State& state, const char* formula) {
    graph2d::TPostfixProgram program;
    std::string errorText;
    graph2d::CompileExpression(formula, errorText, program);
    if (!errorText.empty())
        throw std::runtime_error("the formula does not compile");
    graph2d::TVariableBank bank;
    for (auto _ : state) {
        double sum = 0.0;
        for (const double x : SamplePoints()) {
            bank.X = x;
            sum += graph2d::EvaluatePostfix(program, errorText, bank);
        }
        benchmark::DoNotOptimize(sum);
    }
    CountPoints(state);
}
