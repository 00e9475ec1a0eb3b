// The default formula over the 500 default sample points, three ways: the
// compiled postfix program, muParser's Eval() and the same formula written
// directly in C++ with the same x87 primitives. The same formula without its
// sine shows the two engines apart from the sine (fsin here, the C library's
// sin in muParser). Prints the time per point and the ratios at the end.
// A cross build has no muParser (its development package cannot be installed
// beside the build machine's) and times the other two alone.

#include "expression/CompileExpression.h"
#include "expression/EvaluatePostfix.h"
#include "platform/ExtendedMath.h"

#include <benchmark/benchmark.h>
#if GRAPH2D_BENCH_MUPARSER
#include <muParser.h>
#endif

#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using graph2d::Extended;
namespace x87 = graph2d::x87;

const char* const kFormula = "sqrt(4.1-x^2)*abs(sin(15*x))";
const char* const kFormulaWithoutSine = "sqrt(4.1-x^2)*abs(15*x)";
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

// The formula as a programmer would write it, with the evaluator's primitives.
[[gnu::noinline]] double NativeFormula(double x) {
    const Extended root = x87::Sqrt(4.1 - static_cast<Extended>(x) * x);
    const Extended sine = x87::Sin(15.0L * x);
    return static_cast<double>(root * std::fabs(sine));
}

void BM_Native(benchmark::State& State) {
    for (auto _ : State) {
        double sum = 0.0;
        for (const double x : SamplePoints())
            sum += NativeFormula(x);
        benchmark::DoNotOptimize(sum);
    }
    CountPoints(State);
}

void BM_EvaluatePostfix(benchmark::State& State) {
    EvaluateFormula(State, kFormula);
}
void BM_EvaluatePostfixWithoutSine(benchmark::State& State) {
    EvaluateFormula(State, kFormulaWithoutSine);
}

// Five runs each; the ratios use the fastest, the least disturbed by other load.
BENCHMARK(BM_EvaluatePostfix)->Repetitions(5);
BENCHMARK(BM_Native)->Repetitions(5);
BENCHMARK(BM_EvaluatePostfixWithoutSine)->Repetitions(5);

#if GRAPH2D_BENCH_MUPARSER
void ParseFormula(benchmark::State& State, const char* Formula) {
    double x = 0.0;
    mu::Parser parser;
    parser.DefineVar("x", &x);
    parser.SetExpr(Formula);
    for (auto _ : State) {
        double sum = 0.0;
        for (const double point : SamplePoints()) {
            x = point;
            sum += parser.Eval();
        }
        benchmark::DoNotOptimize(sum);
    }
    CountPoints(State);
}

void BM_MuParser(benchmark::State& State) {
    ParseFormula(State, kFormula);
}
void BM_MuParserWithoutSine(benchmark::State& State) {
    ParseFormula(State, kFormulaWithoutSine);
}
BENCHMARK(BM_MuParser)->Repetitions(5);
BENCHMARK(BM_MuParserWithoutSine)->Repetitions(5);
#endif

// Keeps the fastest time per point of each benchmark for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& Runs) override {
        for (const Run& run : Runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations == 0)
                continue;
            // Processor time: what other processes on the machine take does not count.
            const double ns =
                run.cpu_accumulated_time * 1e9 / static_cast<double>(run.iterations) / kPoints;
            const auto [fastest, added] = NsPerPoint.try_emplace(run.run_name.function_name, ns);
            if (!added && ns < fastest->second)
                fastest->second = ns;
        }
        ConsoleReporter::ReportRuns(Runs);
    }
    std::map<std::string, double> NsPerPoint;
};

} // namespace

int main(int argc, char** argv) {
    // The runs of the benchmarks are interleaved unless the command line says
    // otherwise, so that a burst of other load falls on all of them alike.
    std::vector<char*> arguments(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    arguments.insert(arguments.begin() + 1, interleave);
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data()))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto& t = reporter.NsPerPoint;
    if (t.count("BM_EvaluatePostfix") && t.count("BM_Native") && !t.count("BM_MuParser")) {
        const double postfix = t.at("BM_EvaluatePostfix");
        const double native = t.at("BM_Native");
        std::printf("ns per point: EvaluatePostfix %.1f, native %.1f; EvaluatePostfix / native = "
                    "%.2f\n",
                    postfix, native, postfix / native);
    }
    if (t.count("BM_EvaluatePostfix") && t.count("BM_MuParser") && t.count("BM_Native")) {
        const double postfix = t.at("BM_EvaluatePostfix");
        const double muparser = t.at("BM_MuParser");
        const double native = t.at("BM_Native");
        std::printf("ns per point: EvaluatePostfix %.1f, muParser %.1f, native %.1f\n", postfix,
                    muparser, native);
        std::printf("EvaluatePostfix / muParser = %.2f (goal < 1), EvaluatePostfix / native = "
                    "%.2f (goal <= 1.3)\n",
                    postfix / muparser, postfix / native);
    }
    if (t.count("BM_EvaluatePostfixWithoutSine") && t.count("BM_MuParserWithoutSine")) {
        const double postfix = t.at("BM_EvaluatePostfixWithoutSine");
        const double muparser = t.at("BM_MuParserWithoutSine");
        std::printf("without the sine: EvaluatePostfix %.1f, muParser %.1f ns per point, "
                    "ratio %.2f\n",
                    postfix, muparser, postfix / muparser);
    }
    return 0;
}
