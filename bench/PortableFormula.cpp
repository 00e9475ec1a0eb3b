// The default formula on the portable core beside the x87 one, in the same
// run as bench_expression's other benchmarks.

#include "FormulaBench.h"

namespace {

void BM_EvaluatePostfixPortable(benchmark::State& State) {
    EvaluateFormula(State, "sqrt(4.1-x^2)*abs(sin(15*x))");
}
BENCHMARK(BM_EvaluatePostfixPortable)->Repetitions(5);

} // namespace
