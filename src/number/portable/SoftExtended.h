#pragma once
// The 80-bit extended format in software: 1 sign bit, a 15-bit biased exponent
// and a 64-bit significand whose top bit is the explicit integer bit, with
// subnormals, signed zeros, infinities and NaNs, rounded to nearest, ties to
// even, exactly as the x87 rounds at 64-bit precision. Standard C++ only, so it
// gives the same bits on every processor.
//
// No operation here faults; like the processor with its faults masked, they
// give infinities and NaNs, and the callers check (StoreDouble, Divide, ...).

#include <compare>
#include <cstdint>
#include <string_view>

namespace graph2d {

class SoftExtended {
  public:
    static constexpr int kExponentBias = 16383;
    static constexpr std::uint16_t kMaxBiasedExponent = 0x7FFF;
    static constexpr std::uint64_t kIntegerBit = 0x8000000000000000u;

    constexpr SoftExtended() = default; // +0

    // Exact conversions.
    SoftExtended(double v);
    SoftExtended(std::int32_t v);
    SoftExtended(std::int64_t v);

    // The encoding: sign in bit 15 of SignExponent, the biased exponent below it.
    static constexpr SoftExtended FromBits(std::uint16_t SignExponent, std::uint64_t Significand) {
        SoftExtended v;
        v.signExponent_ = SignExponent;
        v.significand_ = Significand;
        return v;
    }
    constexpr std::uint16_t SignExponent() const { return signExponent_; }
    constexpr std::uint64_t Significand() const { return significand_; }
    constexpr bool Negative() const { return (signExponent_ & 0x8000) != 0; }
    constexpr std::uint16_t BiasedExponent() const { return signExponent_ & 0x7FFF; }

    // Rounds to the nearest double (one rounding, subnormal doubles included);
    // beyond the double range it gives an infinity.
    explicit operator double() const;
    // Truncates toward zero; the caller keeps the value within the range.
    explicit operator std::int64_t() const;

    friend SoftExtended operator+(SoftExtended a, SoftExtended b);
    friend SoftExtended operator-(SoftExtended a, SoftExtended b);
    friend SoftExtended operator*(SoftExtended a, SoftExtended b);
    friend SoftExtended operator/(SoftExtended a, SoftExtended b);
    friend constexpr SoftExtended operator-(SoftExtended a) {
        return FromBits(a.signExponent_ ^ 0x8000, a.significand_);
    }
    SoftExtended& operator+=(SoftExtended b) { return *this = *this + b; }
    SoftExtended& operator-=(SoftExtended b) { return *this = *this - b; }
    SoftExtended& operator*=(SoftExtended b) { return *this = *this * b; }
    SoftExtended& operator/=(SoftExtended b) { return *this = *this / b; }

    // IEEE comparisons: a NaN is unordered, -0 equals +0.
    friend bool operator==(SoftExtended a, SoftExtended b);
    friend std::partial_ordering operator<=>(SoftExtended a, SoftExtended b);

  private:
    std::uint64_t significand_ = 0;
    std::uint16_t signExponent_ = 0;
};

// The operations the core uses beside the arithmetic, as the x87 gives them.
namespace soft {
SoftExtended Sqrt(SoftExtended v);
// Rounds to a whole number, an exact half to the even neighbour (frndint).
SoftExtended RoundToWhole(SoftExtended v);
SoftExtended Trunc(SoftExtended v);
SoftExtended Floor(SoftExtended v);
SoftExtended Ceil(SoftExtended v);
// v * 2^k with k truncated toward zero (fscale).
SoftExtended Scale(SoftExtended v, SoftExtended k);

// The nearest extended value (ties to even) to a decimal text the caller has
// already checked to be [+-]digits[.digits][(E|e)[+-]digits]: infinite beyond
// the range, a subnormal or 0 below it, exact for any number of digits.
SoftExtended FromDecimal(std::string_view text);

// The transcendental primitives, each as its x87 instruction.
SoftExtended Sin(SoftExtended v);                     // fsin, for |v| < 2^63
SoftExtended Cos(SoftExtended v);                     // fcos, for |v| < 2^63
SoftExtended ArcTan2(SoftExtended y, SoftExtended x); // fpatan: arctangent of y / x
SoftExtended YLog2X(SoftExtended y, SoftExtended x);  // fyl2x: y * log2(x)
SoftExtended Pow2Minus1(SoftExtended f);              // f2xm1: 2^f - 1, for |f| <= 1
} // namespace soft

} // namespace graph2d
