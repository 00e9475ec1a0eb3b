#pragma once
// What every software extended operation is built from: 128-bit products and
// quotients from 64-bit halves, the one routine that rounds an exact
// intermediate and packs it into the 80-bit format, and the x87's rules for
// classifying operands and passing NaNs on. An operation computes (sign,
// exponent, normalised significand, extra bits) and ends in RoundPack, so
// rounding, subnormals and overflow live in one place.

#include "number/portable/SoftExtended.h"

#include <bit>
#include <cstdint>
#include <optional>

namespace graph2d::soft_detail {

inline constexpr std::uint64_t kQuietBit = 0x4000000000000000u; // a NaN's quiet bit
inline constexpr std::int32_t kBias = SoftExtended::kExponentBias;
inline constexpr std::int32_t kMaxExponent = SoftExtended::kMaxBiasedExponent;

struct QuotientRemainder {
    std::uint64_t Quotient;
    std::uint64_t Remainder;
};

// (hi:lo) / d for a divisor with its top bit set and hi < d, so that the
// quotient fits 64 bits: two 64/32 steps with their estimates corrected
// (Knuth's algorithm D on 32-bit digits).
constexpr QuotientRemainder DivideWide(std::uint64_t hi, std::uint64_t lo, std::uint64_t d) {
    constexpr std::uint64_t kDigit = 1ull << 32;
    const std::uint64_t dHi = d >> 32, dLo = d & 0xFFFFFFFFu;
    const std::uint64_t lo1 = lo >> 32, lo0 = lo & 0xFFFFFFFFu;
    // NOLINTNEXTLINE(clang-analyzer-core.DivideZero): d's top bit is set, so dHi >= 2^31
    std::uint64_t q1 = hi / dHi, rest = hi - q1 * dHi;
    while (q1 >= kDigit || q1 * dLo > ((rest << 32) | lo1)) {
        --q1;
        rest += dHi;
        if (rest >= kDigit)
            break;
    }
    // The partial remainder is below d; the wrapped arithmetic gives it exactly.
    const std::uint64_t mid = (hi << 32) + lo1 - q1 * d;
    std::uint64_t q0 = mid / dHi;
    rest = mid - q0 * dHi;
    while (q0 >= kDigit || q0 * dLo > ((rest << 32) | lo0)) {
        --q0;
        rest += dHi;
        if (rest >= kDigit)
            break;
    }
    return {(q1 << 32) + q0, (mid << 32) + lo0 - q0 * d};
}

// (sig:extra) shifted right by count >= 1; every bit shifted out of the bottom
// is ORed into the lowest bit of the result ("jammed"), so that it still counts
// as sticky.
constexpr Wide ShiftRightJam(std::uint64_t sig, std::uint64_t extra, std::uint32_t count) {
    if (count < 64) {
        const std::uint64_t lost = extra << (64 - count);
        return {sig >> count, (sig << (64 - count)) | (extra >> count) | (lost != 0)};
    }
    if (count == 64)
        return {0, sig | (extra != 0)};
    if (count < 128) {
        const std::uint64_t lost = (sig << (128 - count)) | extra;
        return {0, (sig >> (count - 64)) | (lost != 0)};
    }
    return {0, (sig | extra) != 0};
}

constexpr SoftExtended Infinity(bool negative) {
    return SoftExtended::FromBits((negative ? 0x8000 : 0) | kMaxExponent,
                                  SoftExtended::kIntegerBit);
}

constexpr SoftExtended Zero(bool negative) {
    return SoftExtended::FromBits(negative ? 0x8000 : 0, 0);
}

// The x87's default NaN, the result of an invalid operation.
inline constexpr SoftExtended kDefaultNaN = SoftExtended::FromBits(0xFFFF, 0xC000000000000000u);

// Rounds sig.extra * 2^(exponent - kBias - 63) to the nearest extended value,
// ties to even, and packs it. sig has its top bit set; extra holds the bits
// below sig's last (its top bit is the round bit, the rest only count as
// sticky). An exponent below 1 gives a subnormal or a signed zero, one above
// the largest finite an infinity, as the processor gives with its faults masked.
constexpr SoftExtended RoundPack(bool negative, std::int32_t exponent, std::uint64_t sig,
                                 std::uint64_t extra) {
    const std::uint16_t sign = negative ? 0x8000 : 0;
    if (static_cast<std::uint32_t>(exponent - 1) >= kMaxExponent - 1) [[unlikely]] {
        if (exponent > 0)
            return Infinity(negative);
        // Subnormal: the significand moves right to the smallest exponent, then
        // rounds once; a carry into the integer bit makes the smallest normal.
        const Wide shifted = ShiftRightJam(sig, extra, static_cast<std::uint32_t>(1 - exponent));
        const std::uint64_t rounded = shifted.Hi + RoundsUp(shifted.Hi, shifted.Lo);
        return SoftExtended::FromBits(sign | static_cast<std::uint16_t>(rounded >> 63), rounded);
    }
    if (RoundsUp(sig, extra)) {
        if (++sig == 0) {
            sig = SoftExtended::kIntegerBit;
            if (++exponent == kMaxExponent)
                return Infinity(negative);
        }
    }
    return SoftExtended::FromBits(sign | static_cast<std::uint16_t>(exponent), sig);
}

// RoundPack for an unnormalised (sig:extra), not both zero: shifts the first
// one bit up to the integer bit, which is exact, then rounds once.
constexpr SoftExtended NormalizeRoundPack(bool negative, std::int32_t exponent, std::uint64_t sig,
                                          std::uint64_t extra) {
    if (sig == 0) {
        sig = extra;
        extra = 0;
        exponent -= 64;
    }
    const int shift = std::countl_zero(sig);
    if (shift != 0) {
        sig = (sig << shift) | (extra >> (64 - shift));
        extra <<= shift;
        exponent -= shift;
    }
    return RoundPack(negative, exponent, sig, extra);
}

// The same rounding to a double: sig.extra * 2^(exponent - kBias - 63) rounded
// once to 53 bits (fewer for a subnormal double), ties to even; an infinity
// beyond the double range. Gives the double's encoding.
constexpr std::uint64_t RoundPackDouble(bool negative, std::int32_t exponent, std::uint64_t sig,
                                        std::uint64_t extra) {
    const std::uint64_t sign = negative ? 0x8000000000000000u : 0;
    constexpr std::uint64_t kInfinity = 0x7FF0000000000000u;
    std::int32_t e = exponent - kBias + 1023; // the double's biased exponent
    if (e >= 0x7FF)
        return sign | kInfinity;
    std::uint64_t mantissa = 0; // the 53 kept bits with the integer bit
    std::uint64_t rest = 0;     // the bits below them
    if (e >= 1) {
        mantissa = sig >> 11;
        rest = (sig << 53) | (extra != 0);
    } else {
        // A subnormal double keeps fewer bits; it is packed with exponent field 0.
        const Wide shifted = ShiftRightJam(sig, extra, static_cast<std::uint32_t>(12 - e));
        mantissa = shifted.Hi;
        rest = shifted.Lo;
        e = 1;
    }
    mantissa += RoundsUp(mantissa, rest);
    // Adding the mantissa with its integer bit lets a carry step the exponent.
    const std::uint64_t bits = (static_cast<std::uint64_t>(e - 1) << 52) + mantissa;
    return sign | (bits >= kInfinity ? kInfinity : bits);
}

// The quotient of two significands with their top bits set, as a significand
// with its top bit set, the extra bits below it (the round bit exact, the rest
// sticky) and the exponent step: a / b = sig.extra * 2^(step - 63).
struct SignificandQuotient {
    std::uint64_t Sig;
    std::uint64_t Extra;
    std::int32_t Step;
};

constexpr SignificandQuotient DivideSignificands(std::uint64_t a, std::uint64_t b) {
    // a / b lies in (1/2, 2): dividing a * 2^63 or a * 2^64 puts the quotient in [2^63, 2^64).
    const bool atLeastOne = a >= b;
    const QuotientRemainder qr = atLeastOne ? DivideWide(a >> 1, a << 63, b) : DivideWide(a, 0, b);
    // The remainder against half the divisor gives the round bit; nonzero, the sticky bit.
    std::uint64_t extra = 0;
    if (qr.Remainder != 0) {
        const std::uint64_t other = b - qr.Remainder;
        extra = qr.Remainder > other ? (kHalf | 1) : qr.Remainder == other ? kHalf : 1;
    }
    return {qr.Quotient, extra, atLeastOne ? 0 : -1};
}

// An operand taken apart: a finite nonzero value is sig * 2^(exponent - kBias - 63)
// with sig's top bit set (subnormals normalised, so the exponent may be below 1).
struct Parts {
    bool Negative;
    std::int32_t Exponent;
    std::uint64_t Sig;
};

enum class Kind { Finite, Zero, Infinity, NaN, Invalid };

// A normal number in its canonical encoding: the operations' fast path.
constexpr bool IsPlainNormal(SoftExtended v) {
    return static_cast<std::uint16_t>(v.BiasedExponent() - 1) < kMaxExponent - 1 &&
           (v.Significand() >> 63) != 0;
}

constexpr Parts Split(SoftExtended v) {
    return {v.Negative(), v.BiasedExponent(), v.Significand()};
}

// The class of any encoding. The x87 rejects the encodings it no longer
// supports (an exponent without the integer bit: unnormals, pseudo-NaNs and
// pseudo-infinities) as invalid operands.
constexpr Kind Classify(SoftExtended v) {
    const std::uint16_t exponent = v.BiasedExponent();
    const std::uint64_t sig = v.Significand();
    if (exponent == kMaxExponent) {
        if ((sig >> 63) == 0)
            return Kind::Invalid;
        return sig == SoftExtended::kIntegerBit ? Kind::Infinity : Kind::NaN;
    }
    if (exponent == 0)
        return sig == 0 ? Kind::Zero : Kind::Finite;
    return (sig >> 63) != 0 ? Kind::Finite : Kind::Invalid;
}

// A finite nonzero operand with a subnormal's significand shifted up; a
// pseudo-subnormal (integer bit set, exponent 0) has the weight of exponent 1.
constexpr Parts Normalize(SoftExtended v) {
    Parts p = Split(v);
    if (p.Exponent == 0) {
        const int shift = std::countl_zero(p.Sig);
        p.Sig <<= shift;
        p.Exponent = 1 - shift;
    }
    return p;
}

constexpr SoftExtended Quiet(SoftExtended v) {
    return SoftExtended::FromBits(v.SignExponent(), v.Significand() | kQuietBit);
}

// The x87's choice between two operands of which at least one is a NaN: a
// signalling NaN loses to a quiet one, otherwise the larger significand wins
// (on equal significands the positive one); the result is quiet.
constexpr SoftExtended PropagateNaN(SoftExtended a, SoftExtended b) {
    const bool nanA = Classify(a) == Kind::NaN, nanB = Classify(b) == Kind::NaN;
    if (!nanA || !nanB)
        return Quiet(nanA ? a : b);
    const bool quietA = (a.Significand() & kQuietBit) != 0;
    const bool quietB = (b.Significand() & kQuietBit) != 0;
    if (quietA != quietB)
        return Quiet(quietA ? a : b);
    if (a.Significand() != b.Significand())
        return Quiet(a.Significand() > b.Significand() ? a : b);
    return Quiet(a.SignExponent() < b.SignExponent() ? a : b);
}

// The result of a one-operand instruction on a NaN or an invalid encoding;
// none for a number.
constexpr std::optional<SoftExtended> NonNumber(SoftExtended v) {
    switch (Classify(v)) {
    case Kind::Invalid:
        return kDefaultNaN;
    case Kind::NaN:
        return Quiet(v);
    default:
        return std::nullopt;
    }
}

// The result of an operation with a NaN or an invalid encoding among its
// operands; none when both are numbers.
constexpr std::optional<SoftExtended> NonNumber(SoftExtended a, SoftExtended b) {
    const Kind ka = Classify(a), kb = Classify(b);
    if (ka == Kind::Invalid || kb == Kind::Invalid)
        return kDefaultNaN;
    if (ka == Kind::NaN || kb == Kind::NaN)
        return PropagateNaN(a, b);
    return std::nullopt;
}

} // namespace graph2d::soft_detail
