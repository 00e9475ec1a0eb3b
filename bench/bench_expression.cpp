// The default formula over the 500 default sample points, three ways: the
// compiled postfix program, muParser's Eval() and the same formula written
// directly in C++ with the same extended primitives. The same formula without
// its sine shows the two engines apart from the sine (fsin or its software
// twin here, the C library's sin in muParser). bench_expression_x87 is the same
// program over the x87 core, beside this one over the software number. Prints the time
// per point and the ratios at the end. muParser's part (MuParserFormula.cpp)
// is left out of a cross build, whose target has no muParser package beside
// the build machine's.

#include "BackendName.h"
#include "FormulaBench.h"
#include "number/Extended.h"

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

using graph2d::Extended;
namespace extended = graph2d::extended;

// The formula as a programmer would write it, with the evaluator's primitives.
[[gnu::noinline]] double NativeFormula(double x) {
    const Extended root = extended::Sqrt(4.1 - static_cast<Extended>(x) * x);
    const Extended sine = extended::Sin(Extended{15.0} * x);
    return static_cast<double>(root * extended::Abs(sine));
}

void BM_Native(benchmark::State& state) {
    for (auto _ : state) {
        double sum = 0.0;
        for (const double x : SamplePoints())
            sum += NativeFormula(x);
        benchmark::DoNotOptimize(sum);
    }
    CountPoints(state);
}

void BM_EvaluatePostfix(benchmark::State& state) {
    EvaluateFormula(state, kFormula);
}
void BM_EvaluatePostfixWithoutSine(benchmark::State& state) {
    EvaluateFormula(state, kFormulaWithoutSine);
}

// Five runs each; the ratios use the fastest, the least disturbed by other load.
BENCHMARK(BM_EvaluatePostfix)->Repetitions(5);
BENCHMARK(BM_Native)->Repetitions(5);
BENCHMARK(BM_EvaluatePostfixWithoutSine)->Repetitions(5);

// Keeps the fastest time per point of each benchmark for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations == 0)
                continue;
            // Processor time: what other processes on the machine take does not count.
            const double ns =
                run.cpu_accumulated_time * 1e9 / static_cast<double>(run.iterations) / kPoints;
            const auto [fastest, added] = NsPerPoint.try_emplace(run.run_name.function_name, ns);
            if (!added && ns < fastest->second)
                fastest->second = ns;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> NsPerPoint;
};

} // namespace

int main(int argc, char** argv) {
    // The runs of the benchmarks are interleaved unless the command line says
    // otherwise, so that a burst of other load falls on all of them alike.
    std::vector<char*> arguments(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    arguments.insert(arguments.begin() + 1, interleave.data());
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data()))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto& t = reporter.NsPerPoint;
    if (t.contains("BM_EvaluatePostfix") && t.contains("BM_Native")) {
        const double postfix = t.at("BM_EvaluatePostfix");
        const double native = t.at("BM_Native");
        if (t.contains("BM_MuParser")) {
            const double muparser = t.at("BM_MuParser");
            std::printf("ns per point (%s): EvaluatePostfix %.1f, muParser %.1f, native %.1f\n",
                        graph2d_bench::kBackend, postfix, muparser, native);
            std::printf("EvaluatePostfix / muParser = %.2f (goal < 1), EvaluatePostfix / native = "
                        "%.2f (goal <= 1.3)\n",
                        postfix / muparser, postfix / native);
        } else {
            std::printf("ns per point (%s): EvaluatePostfix %.1f, native %.1f; EvaluatePostfix / "
                        "native = %.2f (goal <= 1.3)\n",
                        graph2d_bench::kBackend, postfix, native, postfix / native);
        }
    }
    if (t.contains("BM_EvaluatePostfixWithoutSine") && t.contains("BM_MuParserWithoutSine")) {
        const double postfix = t.at("BM_EvaluatePostfixWithoutSine");
        const double muparser = t.at("BM_MuParserWithoutSine");
        std::printf("without the sine: EvaluatePostfix %.1f, muParser %.1f ns per point, "
                    "ratio %.2f\n",
                    postfix, muparser, postfix / muparser);
    }
    return 0;
}
