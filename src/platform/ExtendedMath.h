#pragma once
// The processor's own transcendental primitives in extended precision.
//
// On x86-64 these are the x87 instructions themselves (fsin, fcos, fpatan,
// fyl2x, f2xm1, fscale, fsqrt): exact to the original's results and several
// times faster than the library's long double routines. Elsewhere the
// <cmath> long double functions stand in.
//
// None of these checks for faults; the callers do, before or after.

#include "platform/FloatingPoint.h"

#include <cmath>

namespace graph2d::x87 {

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))

// Sine of v; the instruction leaves |v| >= 2^63 unreduced, so callers test that first.
inline Extended Sin(Extended v) {
    Extended r;
    asm("fsin" : "=t"(r) : "0"(v));
    return r;
}

inline Extended Cos(Extended v) {
    Extended r;
    asm("fcos" : "=t"(r) : "0"(v));
    return r;
}

// Arctangent of y / x in the quadrant of (x, y).
inline Extended ArcTan2(Extended y, Extended x) {
    Extended r;
    asm("fpatan" : "=t"(r) : "0"(x), "u"(y) : "st(1)");
    return r;
}

// y * log2(x), for x > 0.
inline Extended YLog2X(Extended y, Extended x) {
    Extended r;
    asm("fyl2x" : "=t"(r) : "0"(x), "u"(y) : "st(1)");
    return r;
}

// 2^f - 1, for |f| <= 1.
inline Extended Pow2Minus1(Extended f) {
    Extended r;
    asm("f2xm1" : "=t"(r) : "0"(f));
    return r;
}

// v * 2^k, exact; k is a whole number.
inline Extended Scale(Extended v, Extended k) {
    Extended r;
    asm("fscale" : "=t"(r) : "0"(v), "u"(k));
    return r;
}

inline Extended Sqrt(Extended v) {
    Extended r;
    asm("fsqrt" : "=t"(r) : "0"(v));
    return r;
}

// Rounds to a whole number in the current rounding mode (nearest, ties to even).
inline Extended RoundToWhole(Extended v) {
    Extended r;
    asm("frndint" : "=t"(r) : "0"(v));
    return r;
}

// Rounds v to the nearest double straight into memory (fstp m64), so that the
// next x87 load reads it from there without a detour through an SSE register.
// No fault check: the caller tests the stored value.
inline void StoreRounded(double& Slot, Extended v) {
    asm("fstpl %0" : "=m"(Slot) : "t"(v) : "st");
}

#else

inline void StoreRounded(double& Slot, Extended v) {
    Slot = static_cast<double>(v);
}
inline Extended Sin(Extended v) {
    return std::sin(v);
}
inline Extended Cos(Extended v) {
    return std::cos(v);
}
inline Extended ArcTan2(Extended y, Extended x) {
    return std::atan2(y, x);
}
inline Extended YLog2X(Extended y, Extended x) {
    return y * std::log2(x);
}
inline Extended Pow2Minus1(Extended f) {
    return std::expm1(f * 0.693147180559945309417232121458176568L);
}
inline Extended Scale(Extended v, Extended k) {
    return std::scalbn(v, static_cast<int>(k));
}
inline Extended Sqrt(Extended v) {
    return std::sqrt(v);
}
inline Extended RoundToWhole(Extended v) {
    return std::nearbyint(v);
}

#endif

// log2(e) and ln(2) as the processor's own constants (fldl2e, fldln2).
inline constexpr Extended kLog2E = 1.44269504088896340735992468100189214L;
inline constexpr Extended kLn2 = 0.693147180559945309417232121458176568L;

} // namespace graph2d::x87
