#pragma once
// The x87 backend of the extended type: long double is the processor's own
// 80-bit format, and the primitives are its instructions (fsin, fcos, fpatan,
// fyl2x, f2xm1, fscale, fsqrt, frndint), exact to the original's results and
// several times faster than the library's long double routines.
//
// None of these checks for faults; the callers do, before or after. Every
// result assumes the work control word (64-bit precision, round to nearest),
// which ControlWordGuard sets for the entry points.

#if !defined(__x86_64__) || !(defined(__GNUC__) || defined(__clang__))
#error                                                                                             \
    "the x87 extended backend needs an x86-64 target and GCC or Clang; configure with -DGRAPH2D_EXTENDED=portable"
#endif

#include "number/ExtendedBits.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace graph2d::x87 {

using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits == 64,
              "long double must be the 80-bit extended type with a 64-bit mantissa");

// Sine of v; the instruction leaves |v| >= 2^63 unreduced, so callers test that first.
inline Extended Sin(Extended v) {
    asm("fsin" : "+t"(v));
    return v;
}

// Cosine of v, for |v| < 2^63 like Sin.
inline Extended Cos(Extended v) {
    asm("fcos" : "+t"(v));
    return v;
}

// Arctangent of y / x in the quadrant of (x, y).
inline Extended ArcTan2(Extended y, Extended x) {
    asm("fpatan" : "+t"(x) : "u"(y) : "st(1)");
    return x;
}

// y * log2(x), for x > 0.
inline Extended YLog2X(Extended y, Extended x) {
    asm("fyl2x" : "+t"(x) : "u"(y) : "st(1)");
    return x;
}

// 2^f - 1, for |f| <= 1.
inline Extended Pow2Minus1(Extended f) {
    asm("f2xm1" : "+t"(f));
    return f;
}

// v * 2^k, exact; k is a whole number.
inline Extended Scale(Extended v, Extended k) {
    asm("fscale" : "+t"(v) : "u"(k));
    return v;
}

inline Extended Sqrt(Extended v) {
    asm("fsqrt" : "+t"(v));
    return v;
}

// Rounds to a whole number in the work rounding mode (nearest, ties to even).
inline Extended RoundToWhole(Extended v) {
    asm("frndint" : "+t"(v));
    return v;
}

// The whole number toward zero, below, above; |v|.
inline Extended Trunc(Extended v) {
    return std::trunc(v);
}
inline Extended Floor(Extended v) {
    return std::floor(v);
}
inline Extended Ceil(Extended v) {
    return std::ceil(v);
}
inline Extended Abs(Extended v) {
    return std::fabs(v);
}

// Rounds v to the nearest double straight into memory (fstp m64), so that the
// next x87 load reads it from there without a detour through an SSE register.
// No fault check: the caller tests the stored value.
inline void StoreRounded(double& slot, Extended v) {
    asm("fstpl %0" : "=m"(slot) : "t"(v) : "st");
}

// The nearest extended value to a decimal number in the C locale's syntax
// ("-1.5e3"); the caller has checked the syntax.
Extended FromDecimal(const std::string& text);

// The encoding of v, and the value of an encoding.
TExtendedBits ToBits(Extended v);
Extended FromBits(TExtendedBits bits);

// Constants, each the extended value nearest to it: log2(e) and ln(2) are the
// processor's own (fldl2e, fldln2), pi/2 gives arccos from arcsin, 0.1 steps
// the axis spacing, 1e-15 is the evaluator's threshold for divisors and arguments.
inline constexpr Extended kLog2E = 1.44269504088896340735992468100189214L;
inline constexpr Extended kLn2 = 0.693147180559945309417232121458176568L;
inline constexpr Extended kHalfPi = 1.57079632679489661926L;
inline constexpr Extended kTenth = 0.1L;
inline constexpr Extended kThreshold = 1e-15L;

// The primitives of this backend as one type, for code written once for both
// backends (ExponentialFunctions.h).
struct Backend {
    using Extended = x87::Extended;
    static Extended YLog2X(Extended y, Extended x) { return x87::YLog2X(y, x); }
    static Extended Pow2Minus1(Extended f) { return x87::Pow2Minus1(f); }
    static Extended Scale(Extended v, Extended k) { return x87::Scale(v, k); }
    static Extended RoundToWhole(Extended v) { return x87::RoundToWhole(v); }
    static constexpr Extended kLog2E = x87::kLog2E;
    static constexpr Extended kLn2 = x87::kLn2;
};

// The x87 control word for the work: every exception masked (faults are found
// by explicit checks), 64-bit precision, round to nearest.
inline constexpr std::uint16_t kWorkControlWord = 0x037F;

// The control word as it is now.
inline std::uint16_t ControlWord() {
    std::uint16_t word = 0;
    asm volatile("fnstcw %0" : "=m"(word));
    return word;
}

// Whether the control word is the work word, so that no guard is needed.
inline bool HasWorkControlWord() {
    return ControlWord() == kWorkControlWord;
}

// Sets the work control word for its lifetime and then restores the caller's
// floating-point environment (control word and exception flags). When the
// caller's word is already the work word, as on Linux by default, it only
// reads the word; a guard inside another one finds it so.
class ControlWordGuard {
  public:
    ControlWordGuard() {
        if (!HasWorkControlWord()) [[unlikely]]
            changed_ = Enter();
    }
    ~ControlWordGuard() {
        if (changed_) [[unlikely]]
            Leave();
    }
    ControlWordGuard(const ControlWordGuard&) = delete;
    ControlWordGuard& operator=(const ControlWordGuard&) = delete;

  private:
    // Out of line: a call empties the x87 register stack, so saving and
    // loading the whole environment cannot disturb a value in flight. The
    // caller's environment waits in a per-thread slot, which only the
    // outermost guard of a thread uses.
    [[gnu::noinline, gnu::cold]] static bool Enter();
    [[gnu::noinline, gnu::cold]] static void Leave();

    bool changed_ = false;
};

// work() under the work control word. The usual case, the word already set,
// costs one read of the word and no guard, which an operation called once per
// sample, like the evaluator, can afford.
template <class Work> decltype(auto) UnderWorkControlWord(Work&& work) {
    if (HasWorkControlWord()) [[likely]]
        return work();
    const ControlWordGuard guard;
    return work();
}

} // namespace graph2d::x87
