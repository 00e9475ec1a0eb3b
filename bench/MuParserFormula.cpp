// The default formula and the same formula without its sine through muParser's
// Eval(), beside the compiled postfix program of bench_expression.cpp.

#include "FormulaBench.h"

#include <muParser.h>

namespace {

void ParseFormula(benchmark::State& state, const char* formula) {
    double x = 0.0;
    mu::Parser parser;
    parser.DefineVar("x", &x);
    parser.SetExpr(formula);
    for (auto _ : state) {
        double sum = 0.0;
        for (const double point : SamplePoints()) {
            x = point;
            sum += parser.Eval();
        }
        benchmark::DoNotOptimize(sum);
    }
    CountPoints(state);
}

void BM_MuParser(benchmark::State& state) {
    ParseFormula(state, kFormula);
}
void BM_MuParserWithoutSine(benchmark::State& state) {
    ParseFormula(state, kFormulaWithoutSine);
}
BENCHMARK(BM_MuParser)->Repetitions(5);
BENCHMARK(BM_MuParserWithoutSine)->Repetitions(5);

} // namespace
