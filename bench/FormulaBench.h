#pragma once
// The formula benchmarks' common part: the 500 default sample points and a
// compiled formula evaluated at each.

#include "expression/CompileExpression.h"
#include "expression/EvaluatePostfix.h"

#include <benchmark/benchmark.h>

#include <array>
#include <stdexcept>
#include <string>

namespace {

constexpr int kPoints = 500;
constexpr const char* kFormula = "sqrt(4.1-x^2)*abs(sin(15*x))";
constexpr const char* kFormulaWithoutSine = "sqrt(4.1-x^2)*abs(15*x)";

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

[[maybe_unused]] void EvaluateFormula(benchmark::State& State, const char* Formula) {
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
