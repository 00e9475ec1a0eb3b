// The software transcendental primitives beside the x87 instructions, over the
// 500 default sample points of sin(15*x) and friends: the time per call.

#include "number/portable/SoftExtended.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include "number/x87/ExtendedX87.h"
#endif

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

namespace {

using graph2d::SoftExtended;
namespace soft = graph2d::soft;

constexpr int kPoints = 500;

// 15 * x for x = -2 + i * 0.008, and small fractions for 2^f - 1.
template <typename Number> std::array<Number, kPoints> Arguments(double scale, double offset) {
    std::array<Number, kPoints> a{};
    // The points before scaling run from -2 to 1.992; each caller picks scale and offset to bring
    // them into the range its function needs.
    for (int i = 0; i < kPoints; ++i) {
        // A double, as the evaluator's stack holds it; both types take it exactly.
        const double v = scale * (-2.0 + i * 0.008) + offset;
        a[i] = v;
    }
    return a;
}

template <typename Number, typename Function>
void Run(benchmark::State& state, const std::array<Number, kPoints>& points, Function f) {
    // The arguments are ready before this loop, so converting them is not timed. The function's
    // type is a template parameter, which lets the compiler inline the lambda.
    for (auto _ : state) {
        for (const Number& v : points) {
            benchmark::DoNotOptimize(f(v));
        }
    }
    // The inverted rate is seconds per call: 1000 passes in 0.05 s are 500000 calls, shown as 100
    // ns.
    state.counters["per_call"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kPoints,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Biased exponent 0x3FFF stands for 2^0, and the integer bit alone is a significand of 1.
constexpr SoftExtended kSoftOne = SoftExtended::FromBits(0x3FFF, SoftExtended::kIntegerBit);
// Exponent 0x3FFE stands for 2^-1, and the significand is about 1.386, which gives 0.693.
constexpr SoftExtended kSoftLn2 = SoftExtended::FromBits(0x3FFE, 0xB17217F7D1CF79ACu);

void SoftSin(benchmark::State& s) {
    Run(s, Arguments<SoftExtended>(15, 0), [](SoftExtended v) { return soft::Sin(v); });
}
void SoftArcTan(benchmark::State& s) {
    // With 1 as the second argument this is the plain arctangent, for values from -6 to 5.976.
    Run(s, Arguments<SoftExtended>(3, 0),
        [](SoftExtended v) { return soft::ArcTan2(v, kSoftOne); });
}
void SoftLog(benchmark::State& s) {
    // The offset 2.5 moves the arguments to 0.5 up to 4.492, since a logarithm needs them
    // positive. The factor ln 2 turns the base-2 logarithm into the natural one.
    Run(s, Arguments<SoftExtended>(1, 2.5),
        [](SoftExtended v) { return soft::YLog2X(kSoftLn2, v); });
}
void SoftPow2(benchmark::State& s) {
    // The scale keeps the arguments between -0.4 and 0.3984, inside the -1 to 1 that the x87
    // instruction f2xm1 accepts.
    Run(s, Arguments<SoftExtended>(0.2, 0), [](SoftExtended v) { return soft::Pow2Minus1(v); });
}
BENCHMARK(SoftSin);
BENCHMARK(SoftArcTan);
BENCHMARK(SoftLog);
BENCHMARK(SoftPow2);

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
namespace x87 = graph2d::x87;
using graph2d::x87::Extended;
void X87Sin(benchmark::State& s) {
    // The scales and offsets in this group must stay equal to those of the software group, or the
    // times per call no longer compare.
    Run(s, Arguments<Extended>(15, 0), [](Extended v) { return x87::Sin(v); });
}
void X87ArcTan(benchmark::State& s) {
    Run(s, Arguments<Extended>(3, 0), [](Extended v) { return x87::ArcTan2(v, 1); });
}
void X87Log(benchmark::State& s) {
    Run(s, Arguments<Extended>(1, 2.5), [](Extended v) { return x87::YLog2X(x87::kLn2, v); });
}
void X87Pow2(benchmark::State& s) {
    Run(s, Arguments<Extended>(0.2, 0), [](Extended v) { return x87::Pow2Minus1(v); });
}
BENCHMARK(X87Sin);
BENCHMARK(X87ArcTan);
BENCHMARK(X87Log);
BENCHMARK(X87Pow2);
#endif

} // namespace

BENCHMARK_MAIN();
