// A whole Draw on the portable core beside the x87 one, in the same run as
// bench_plot's other benchmarks.

#include "DrawBench.h"

namespace {

void BM_WholeDrawPortable(benchmark::State& state) {
    WholeDraw(state);
}
BENCHMARK(BM_WholeDrawPortable)->Unit(benchmark::kMicrosecond);

} // namespace
