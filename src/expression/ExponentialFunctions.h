#pragma once
// e^v, ln v and the real power a^b as the evaluator computes them in extended
// precision from the x87-style primitives (fyl2x, f2xm1, frndint, fscale),
// written once for either backend: Backend is x87::Backend or
// portable::Backend. The evaluator takes its build's backend; the accuracy
// tests take both.

namespace graph2d {

// e^v for |v log2 e| beyond this lies outside the extended range either way;
// clamping keeps the scaling count small on every platform.
inline constexpr double kScaleLimit = 40000.0;

// e^v: t = v log2 e is split into a whole k and a rest f with |f| <= 1/2;
// 2^f comes from the 2^x - 1 primitive and the scaling by 2^k is exact.
template <class Backend> typename Backend::Extended ExponentialOf(typename Backend::Extended v) {
    using Extended = typename Backend::Extended;
    Extended t = v * Backend::kLog2E;
    if (t > kScaleLimit)
        t = kScaleLimit;
    else if (t < -kScaleLimit)
        t = -kScaleLimit;
    const Extended k = Backend::RoundToWhole(t);
    const Extended f = t - k;
    return Backend::Scale(Backend::Pow2Minus1(f) + 1.0, k);
}

// ln v = ln 2 * log2 v, for v > 0.
template <class Backend> typename Backend::Extended NaturalLogOf(typename Backend::Extended v) {
    return Backend::YLog2X(Backend::kLn2, v);
}

// a^b = e^(b ln a) for a > 0, as a real (not whole) power b takes it.
template <class Backend> typename Backend::Extended RealPowerOf(double a, double b) {
    using Extended = typename Backend::Extended;
    return ExponentialOf<Backend>(Extended{b} * NaturalLogOf<Backend>(Extended{a}));
}

} // namespace graph2d
