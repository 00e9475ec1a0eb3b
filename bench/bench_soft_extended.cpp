// The software extended number's hot operations beside the processor's long
// double (the x87 on x86-64): + - * / sqrt, the conversions from and to double
// and a comparison, each over 1024 operand pairs; and the default formula
// without its sine, sqrt(4.1-x^2)*abs(15*x), over the 500 default points.

#include "number/portable/SoftExtended.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <random>

namespace {

using graph2d::SoftExtended;
constexpr int kOperands = 1024;

struct Operands {
    std::array<double, kOperands> A{}, B{};
};

// Built on the first call and shared from then on, so the software and hardware variants of each
// operation work through the same pairs. The fixed seed repeats them from run to run with the same
// standard library.
const Operands& RandomOperands() {
    static const Operands operands = [] {
        Operands o;
        std::mt19937_64 rng(7);
        std::uniform_real_distribution<double> mantissa(1.0, 2.0);
        // Operands lie from 2^-40 to below 2^41 and are all positive. No divisor is zero, no root
        // is taken of a negative number, and quotients stay below 2^81, far from overflow.
        // Exponents up to 80 apart also make some sums in which the smaller operand lies wholly
        // below a 64-bit significand.
        std::uniform_int_distribution<int> exponent(-40, 40);
        for (int i = 0; i < kOperands; ++i) {
            o.A[i] = std::ldexp(mantissa(rng), exponent(rng));
            o.B[i] = std::ldexp(mantissa(rng), exponent(rng));
        }
        return o;
    }();
    return operands;
}

// Each operation as one generic call, for either number type.
struct Add {
    template <typename T> auto operator()(T x, T y) const { return x + y; }
};
struct Subtract {
    template <typename T> auto operator()(T x, T y) const { return x - y; }
};
struct Multiply {
    template <typename T> auto operator()(T x, T y) const { return x * y; }
};
struct Divide {
    template <typename T> auto operator()(T x, T y) const { return x / y; }
};
struct Less {
    template <typename T> auto operator()(T x, T y) const { return x < y; }
};
struct ToDouble {
    // The second operand is ignored; it is there so that a conversion fits the two-operand call in
    // BM_Binary.
    template <typename T> auto operator()(T x, T /*unused*/) const {
        return static_cast<double>(x);
    }
};
struct Sqrt {
    // Two overloads instead of one template, because each number type has its own root function.
    // The unused operand again matches BM_Binary's call.
    auto operator()(SoftExtended x, SoftExtended /*unused*/) const {
        return graph2d::soft::Sqrt(x);
    }
    auto operator()(long double x, long double /*unused*/) const { return std::sqrt(x); }
};

template <typename Number, typename Operation> void BM_Binary(benchmark::State& state) {
    const Operands& o = RandomOperands();
    std::array<Number, kOperands> a{}, b{};
    for (int i = 0; i < kOperands; ++i) {
        // Converted before the timed loop, so that only the operation itself is measured;
        // BM_SoftFromDouble times the conversion separately.
        a[i] = Number(o.A[i]);
        b[i] = Number(o.B[i]);
    }
    for (auto _ : state) {
        for (int i = 0; i < kOperands; ++i)
            benchmark::DoNotOptimize(Operation{}(a[i], b[i]));
    }
    // Counts single operations, 1024 for each pass, so the reported rate is operations per second
    // and not passes.
    state.SetItemsProcessed(state.iterations() * kOperands);
}

BENCHMARK_TEMPLATE(BM_Binary, SoftExtended, Add);
BENCHMARK_TEMPLATE(BM_Binary, long double, Add);
BENCHMARK_TEMPLATE(BM_Binary, SoftExtended, Subtract);
BENCHMARK_TEMPLATE(BM_Binary, long double, Subtract);
BENCHMARK_TEMPLATE(BM_Binary, SoftExtended, Multiply);
BENCHMARK_TEMPLATE(BM_Binary, long double, Multiply);
BENCHMARK_TEMPLATE(BM_Binary, SoftExtended, Divide);
BENCHMARK_TEMPLATE(BM_Binary, long double, Divide);
BENCHMARK_TEMPLATE(BM_Binary, SoftExtended, Less);
BENCHMARK_TEMPLATE(BM_Binary, long double, Less);
BENCHMARK_TEMPLATE(BM_Binary, SoftExtended, ToDouble);
BENCHMARK_TEMPLATE(BM_Binary, long double, ToDouble);
BENCHMARK_TEMPLATE(BM_Binary, SoftExtended, Sqrt);
BENCHMARK_TEMPLATE(BM_Binary, long double, Sqrt);

void BM_SoftFromDouble(benchmark::State& state) {
    const Operands& o = RandomOperands();
    for (auto _ : state) {
        for (const double d : o.A)
            benchmark::DoNotOptimize(SoftExtended(d));
    }
    state.SetItemsProcessed(state.iterations() * kOperands);
}
BENCHMARK(BM_SoftFromDouble);

// sqrt(4.1 - x^2) * abs(15 * x), each result stored as a double.
template <typename Number> void BM_FormulaWithoutSine(benchmark::State& state) {
    // Both types start from the same double nearest to 4.1, so they compute with equal constants.
    const Number c41(4.1), c15(15.0);
    for (auto _ : state) {
        for (int i = 0; i < 500; ++i) {
            // The conversion from double is part of the timed work here. x runs from -2 to 1.992,
            // so 4.1 - x * x stays at about 0.1 or more and the root is always real.
            const Number x(-2.0 + i * 0.008);
            const Number product = c15 * x;
            // The absolute value is made from a comparison and a negation, which both types offer.
            // At x = -2 the product -30 becomes 30, and the result is sqrt(0.1) * 30, about 9.49.
            const Number magnitude = product < Number(0.0) ? -product : product;
            benchmark::DoNotOptimize(static_cast<double>(Sqrt{}(c41 - x * x, c41) * magnitude));
        }
    }
    state.SetItemsProcessed(state.iterations() * 500);
}

BENCHMARK_TEMPLATE(BM_FormulaWithoutSine, SoftExtended);
BENCHMARK_TEMPLATE(BM_FormulaWithoutSine, long double);

} // namespace

BENCHMARK_MAIN();
