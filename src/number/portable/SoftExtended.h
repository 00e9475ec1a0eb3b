#pragma once
// The 80-bit extended format in software: 1 sign bit, a 15-bit biased exponent
// and a 64-bit significand whose top bit is the explicit integer bit, with
// subnormals, signed zeros, infinities and NaNs, rounded to nearest, ties to
// even, exactly as the x87 rounds at 64-bit precision. Standard C++ only, so it
// gives the same bits on every processor.
//
// No operation here faults; like the processor with its faults masked, they
// give infinities and NaNs, and the callers check (StoreDouble, Divide, ...).

#include "number/BitCast.h"

#include <bit>
#include <compare>
#include <cstdint>
#include <string_view>

namespace graph2d {

namespace soft_detail {

// A 128-bit number as two halves.
struct Wide {
    std::uint64_t Hi;
    std::uint64_t Lo;
};

// The exact product a * b.
constexpr Wide MultiplyWide(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t a0 = a & 0xFFFFFFFFu, a1 = a >> 32;
    const std::uint64_t b0 = b & 0xFFFFFFFFu, b1 = b >> 32;
    const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const std::uint64_t mid = (p00 >> 32) + (p01 & 0xFFFFFFFFu) + (p10 & 0xFFFFFFFFu);
    return {p11 + (p01 >> 32) + (p10 >> 32) + (mid >> 32), (mid << 32) | (p00 & 0xFFFFFFFFu)};
}

inline constexpr std::uint64_t kHalf = 0x8000000000000000u; // the round bit of `extra`

// Whether sig with the bits below it in `extra` rounds up (nearest, ties to even).
constexpr bool RoundsUp(std::uint64_t sig, std::uint64_t extra) {
    return extra > kHalf || (extra == kHalf && (sig & 1) != 0);
}

} // namespace soft_detail

class SoftExtended {
  public:
    static constexpr int kExponentBias = 16383;
    static constexpr std::uint16_t kMaxBiasedExponent = 0x7FFF;
    static constexpr std::uint64_t kIntegerBit = 0x8000000000000000u;

    constexpr SoftExtended() = default; // +0

    // Exact conversions.
    constexpr SoftExtended(double v) {
        const auto bits = BitCast<std::uint64_t>(v);
        const auto exponent = static_cast<std::uint32_t>(bits >> 52) & 0x7FF;
        const auto sign = static_cast<std::uint16_t>((bits >> 63) << 15);
        if (exponent - 1 < 0x7FE) [[likely]] { // a normal double
            signExponent_ = static_cast<std::uint16_t>(sign | (exponent - 1023 + kExponentBias));
            significand_ = kIntegerBit | ((bits << 12) >> 1);
        } else {
            *this = FromUnusualDouble(bits);
        }
    }
    SoftExtended(std::int32_t v);
    SoftExtended(std::int64_t v);

    // The encoding: sign in bit 15 of `signExponent`, the biased exponent below it.
    static constexpr SoftExtended FromBits(std::uint16_t signExponent, std::uint64_t significand) {
        SoftExtended v;
        v.signExponent_ = signExponent;
        v.significand_ = significand;
        return v;
    }
    constexpr std::uint16_t SignExponent() const { return signExponent_; }
    constexpr std::uint64_t Significand() const { return significand_; }
    constexpr bool Negative() const { return (signExponent_ & 0x8000) != 0; }
    constexpr std::uint16_t BiasedExponent() const { return signExponent_ & 0x7FFF; }

    // Rounds to the nearest double (one rounding, subnormal doubles included);
    // beyond the double range it gives an infinity.
    explicit operator double() const {
        // A normal number within the normal doubles: its top 53 bits, rounded;
        // adding the integer bit to the exponent field lets a carry step it,
        // up to the infinity's encoding.
        const std::int32_t exponent = BiasedExponent() - kExponentBias + 1023;
        if (static_cast<std::uint32_t>(exponent - 1) < 0x7FE && (significand_ >> 63) != 0)
            [[likely]] {
            const std::uint64_t mantissa = significand_ >> 11;
            const std::uint64_t rest = significand_ << 53;
            const std::uint64_t bits = (static_cast<std::uint64_t>(exponent - 1) << 52) + mantissa +
                                       (soft_detail::RoundsUp(mantissa, rest) ? 1 : 0);
            return BitCast<double>(bits | (static_cast<std::uint64_t>(Negative()) << 63));
        }
        return UnusualToDouble(*this);
    }
    // Truncates toward zero; the caller keeps the value within the range.
    explicit operator std::int64_t() const {
        const std::int32_t e = BiasedExponent() - kExponentBias;
        if (static_cast<std::uint32_t>(e) < 63 && (significand_ >> 63) != 0) [[likely]] {
            const auto magnitude = static_cast<std::int64_t>(significand_ >> (63 - e));
            return Negative() ? -magnitude : magnitude;
        }
        return UnusualToInteger(*this);
    }

    // Two normal numbers (the usual case) go straight to the work; anything
    // else to the general path, which deals with every encoding.
    friend SoftExtended operator+(SoftExtended a, SoftExtended b) {
        if (BothPlainNormal(a, b)) [[likely]]
            return a.Negative() == b.Negative() ? AddMagnitudes(a, b) : SubtractMagnitudes(a, b);
        return Add(a, b);
    }
    friend SoftExtended operator-(SoftExtended a, SoftExtended b) {
        if (BothPlainNormal(a, b)) [[likely]]
            return a.Negative() != b.Negative() ? AddMagnitudes(a, -b) : SubtractMagnitudes(a, -b);
        return Subtract(a, b);
    }
    friend SoftExtended operator*(SoftExtended a, SoftExtended b) {
        if (BothPlainNormal(a, b)) [[likely]] {
            // The product of two significands lies in [2^126, 2^128).
            soft_detail::Wide product = soft_detail::MultiplyWide(a.significand_, b.significand_);
            std::int32_t exponent = a.BiasedExponent() + b.BiasedExponent() - kExponentBias;
            if ((product.Hi >> 63) != 0) {
                ++exponent;
            } else {
                product.Hi = (product.Hi << 1) | (product.Lo >> 63);
                product.Lo <<= 1;
            }
            // A normal result; a carry out of the significand steps the
            // exponent, up to the infinity's encoding.
            if (static_cast<std::uint32_t>(exponent - 1) < kMaxBiasedExponent - 1) [[likely]] {
                std::uint64_t sig = product.Hi;
                if (soft_detail::RoundsUp(sig, product.Lo) && ++sig == 0) {
                    sig = kIntegerBit;
                    ++exponent;
                }
                const auto sign =
                    static_cast<std::uint16_t>((a.signExponent_ ^ b.signExponent_) & 0x8000);
                return FromBits(static_cast<std::uint16_t>(sign | exponent), sig);
            }
        }
        return Multiply(a, b);
    }
    friend SoftExtended operator/(SoftExtended a, SoftExtended b);
    friend constexpr SoftExtended operator-(SoftExtended a) {
        return FromBits(a.signExponent_ ^ 0x8000, a.significand_);
    }
    SoftExtended& operator+=(SoftExtended b) { return *this = *this + b; }
    SoftExtended& operator-=(SoftExtended b) { return *this = *this - b; }
    SoftExtended& operator*=(SoftExtended b) { return *this = *this * b; }
    SoftExtended& operator/=(SoftExtended b) { return *this = *this / b; }

    // IEEE comparisons: a NaN is unordered, -0 equals +0.
    friend bool operator==(SoftExtended a, SoftExtended b) {
        if (BothPlainNormal(a, b)) [[likely]]
            return a.signExponent_ == b.signExponent_ && a.significand_ == b.significand_;
        return Compare(a, b) == std::partial_ordering::equivalent;
    }
    friend std::partial_ordering operator<=>(SoftExtended a, SoftExtended b) {
        if (BothPlainNormal(a, b)) [[likely]] {
            if (a.Negative() != b.Negative())
                return a.Negative() ? std::partial_ordering::less : std::partial_ordering::greater;
            // Normal numbers of one sign order as (exponent, significand) by magnitude.
            if (a.signExponent_ == b.signExponent_ && a.significand_ == b.significand_)
                return std::partial_ordering::equivalent;
            const bool smaller = a.signExponent_ != b.signExponent_
                                     ? a.signExponent_ < b.signExponent_
                                     : a.significand_ < b.significand_;
            return smaller != a.Negative() ? std::partial_ordering::less
                                           : std::partial_ordering::greater;
        }
        return Compare(a, b);
    }

  private:
    // A normal number in its canonical encoding: the operations' fast path.
    static constexpr bool PlainNormal(SoftExtended v) {
        return static_cast<std::uint16_t>(v.BiasedExponent() - 1) < kMaxBiasedExponent - 1 &&
               (v.significand_ >> 63) != 0;
    }
    static constexpr bool BothPlainNormal(SoftExtended a, SoftExtended b) {
        return PlainNormal(a) && PlainNormal(b);
    }

    // The work behind the operators, out of line: the magnitudes of two normal
    // numbers added or subtracted (with a's sign, or the larger one's), and the
    // general paths for any encoding.
    static SoftExtended AddMagnitudes(SoftExtended a, SoftExtended b);
    static SoftExtended SubtractMagnitudes(SoftExtended a, SoftExtended b);
    static SoftExtended Add(SoftExtended a, SoftExtended b);
    static SoftExtended Subtract(SoftExtended a, SoftExtended b);
    static SoftExtended Multiply(SoftExtended a, SoftExtended b);
    static std::partial_ordering Compare(SoftExtended a, SoftExtended b);
    // Zeros, subnormals, infinities and NaNs, to and from doubles.
    static constexpr SoftExtended FromUnusualDouble(std::uint64_t bits);
    static double UnusualToDouble(SoftExtended v);
    // The integer of magnitudes below 1 or from 2^63 on and of every encoding
    // but a normal number's.
    static std::int64_t UnusualToInteger(SoftExtended v);

    std::uint64_t significand_ = 0;
    std::uint16_t signExponent_ = 0;
};

constexpr SoftExtended SoftExtended::FromUnusualDouble(std::uint64_t bits) {
    const auto sign = static_cast<std::uint16_t>((bits >> 63) << 15);
    const std::uint64_t fraction = bits & 0xFFFFFFFFFFFFFu;
    if (((bits >> 52) & 0x7FF) == 0x7FF) {
        // Loading a signalling NaN quiets it.
        return FromBits(sign | kMaxBiasedExponent,
                        fraction == 0 ? kIntegerBit
                                      : kIntegerBit | 0x4000000000000000u | (fraction << 11));
    }
    if (fraction == 0)
        return FromBits(sign, 0);
    // A subnormal double: fraction * 2^-1074.
    const int shift = std::countl_zero(fraction);
    return FromBits(static_cast<std::uint16_t>(sign | (kExponentBias + 63 - 1074 - shift)),
                    fraction << shift);
}

// The operations the core uses beside the arithmetic, as the x87 gives them.
namespace soft {
SoftExtended Sqrt(SoftExtended v);
// Rounds to a whole number, an exact half to the even neighbour (frndint):
// RoundToWholeOfAny takes any encoding, RoundToWhole takes a normal number
// from 1 to below 2^63, the usual case, itself and leaves the rest to it.
SoftExtended RoundToWholeOfAny(SoftExtended v);
inline SoftExtended RoundToWhole(SoftExtended v) {
    const std::int32_t e = v.BiasedExponent() - SoftExtended::kExponentBias;
    const std::uint64_t sig = v.Significand();
    if (static_cast<std::uint32_t>(e) < 63 && (sig >> 63) != 0) [[likely]] {
        std::uint64_t whole = sig >> (63 - e); // at least 1
        whole += soft_detail::RoundsUp(whole, sig << (e + 1)) ? 1 : 0;
        const int shift = std::countl_zero(whole);
        return SoftExtended::FromBits(
            static_cast<std::uint16_t>((v.SignExponent() & 0x8000) |
                                       (SoftExtended::kExponentBias + 63 - shift)),
            whole << shift);
    }
    return RoundToWholeOfAny(v);
}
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
