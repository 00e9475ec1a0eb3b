#pragma once
// The portable backend of the extended type: SoftExtended, the 80-bit format
// in standard C++, with the same primitives under the same names as the x87
// backend (ExtendedX87.h), each giving what the instruction gives.
//
// None of these checks for faults; the callers do, before or after.

#include "number/ExtendedBits.h"
#include "number/portable/SoftExtended.h"

#include <cstdint>
#include <string>

namespace graph2d::portable {

using Extended = SoftExtended;

inline Extended Sin(Extended v) {
    return soft::Sin(v);
}
inline Extended Cos(Extended v) {
    return soft::Cos(v);
}
inline Extended ArcTan2(Extended y, Extended x) {
    return soft::ArcTan2(y, x);
}
inline Extended YLog2X(Extended y, Extended x) {
    return soft::YLog2X(y, x);
}
inline Extended Pow2Minus1(Extended f) {
    return soft::Pow2Minus1(f);
}
inline Extended Scale(Extended v, Extended k) {
    return soft::Scale(v, k);
}
inline Extended Sqrt(Extended v) {
    return soft::Sqrt(v);
}
inline Extended RoundToWhole(Extended v) {
    return soft::RoundToWhole(v);
}
inline Extended Trunc(Extended v) {
    return soft::Trunc(v);
}
inline Extended Floor(Extended v) {
    return soft::Floor(v);
}
inline Extended Ceil(Extended v) {
    return soft::Ceil(v);
}
inline Extended Abs(Extended v) {
    return Extended::FromBits(v.SignExponent() & 0x7FFF, v.Significand());
}

// One rounding to the nearest double; the caller tests the stored value.
inline void StoreRounded(double& slot, Extended v) {
    slot = static_cast<double>(v);
}

// The nearest extended value to a decimal number; the caller has checked the syntax.
inline Extended FromDecimal(const std::string& text) {
    return soft::FromDecimal(text);
}

// The encoding of v, and the value of an encoding.
inline TExtendedBits ToBits(Extended v) {
    return {v.SignExponent(), v.Significand()};
}
inline Extended FromBits(TExtendedBits bits) {
    return Extended::FromBits(bits.SignExponent, bits.Significand);
}

// The x87 backend's constants, bit for bit (a test compares them).
inline constexpr Extended kLog2E = Extended::FromBits(0x3FFF, 0xB8AA3B295C17F0BC);
inline constexpr Extended kLn2 = Extended::FromBits(0x3FFE, 0xB17217F7D1CF79AC);
inline constexpr Extended kHalfPi = Extended::FromBits(0x3FFF, 0xC90FDAA22168C235);
inline constexpr Extended kTenth = Extended::FromBits(0x3FFB, 0xCCCCCCCCCCCCCCCD);
inline constexpr Extended kThreshold = Extended::FromBits(0x3FCD, 0x901D7CF73AB0ACD9);

// The primitives of this backend as one type, for code written once for both
// backends (ExponentialFunctions.h).
struct Backend {
    using Extended = portable::Extended;
    static Extended YLog2X(Extended y, Extended x) { return portable::YLog2X(y, x); }
    static Extended Pow2Minus1(Extended f) { return portable::Pow2Minus1(f); }
    static Extended Scale(Extended v, Extended k) { return portable::Scale(v, k); }
    static Extended RoundToWhole(Extended v) { return portable::RoundToWhole(v); }
    static constexpr Extended kLog2E = portable::kLog2E;
    static constexpr Extended kLn2 = portable::kLn2;
};

// Software arithmetic has no control word: nothing to set or restore.
class ControlWordGuard {
  public:
    // User-provided, not defaulted: a guard is never an unused variable.
    ControlWordGuard() {} // NOLINT(modernize-use-equals-default)
    ~ControlWordGuard() = default;
    ControlWordGuard(const ControlWordGuard&) = delete;
    ControlWordGuard& operator=(const ControlWordGuard&) = delete;
};

// work(), as under the x87 backend's guard.
template <class Work> decltype(auto) UnderWorkControlWord(Work&& work) {
    return work();
}

} // namespace graph2d::portable
