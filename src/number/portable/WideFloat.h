#pragma once
// A binary float with a 128-bit significand, the working precision of the
// software transcendental primitives: with 64 bits beyond the extended
// significand, the one rounding at the end almost always gives the correctly
// rounded result. Used by SoftTranscendental.cpp alone, inside src/number/portable/.
//
// Arithmetic truncates (each operation errs by at most about 2^-126 of its
// result) and knows no infinities or NaNs: the primitives deal with those
// before they get here. Every operation is constexpr, so the tables of the
// primitives are computed by the compiler with this same arithmetic.

#include "number/BitCast.h"
#include "number/portable/SoftExtended.h"
#include "number/portable/SoftExtendedParts.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace graph2d::wide {

// value = (hi * 2^64 + lo) * 2^(exponent - 127); the top bit of hi is set
// unless the value is zero (hi = lo = 0).
struct Float {
    std::uint64_t Hi = 0;
    std::uint64_t Lo = 0;
    int Exponent = 0;
    bool Negative = false;

    constexpr bool IsZero() const { return Hi == 0 && Lo == 0; }
};

// Shifts hi:lo left until the top bit is set, lowering the exponent to match.
constexpr Float Normalize(std::uint64_t hi, std::uint64_t lo, int exponent, bool negative) {
    if (hi == 0 && lo == 0) {
        return {0, 0, 0, negative};
    }
    if (hi == 0) {
        hi = lo;
        lo = 0;
        exponent -= 64;
    }
    const int shift = std::countl_zero(hi);
    if (shift > 0) {
        hi = (hi << shift) | (lo >> (64 - shift));
        lo <<= shift;
        exponent -= shift;
    }
    return {hi, lo, exponent, negative};
}

// v * 2^scale, exactly.
constexpr Float FromInteger(std::uint64_t v, int scale = 0, bool negative = false) {
    return Normalize(0, v, scale + 127, negative);
}

constexpr Float Negate(Float a) {
    a.Negative = !a.Negative;
    return a;
}
constexpr Float Abs(Float a) {
    a.Negative = false;
    return a;
}
constexpr Float ScaleBy(Float a, int k) {
    if (!a.IsZero()) {
        a.Exponent += k;
    }
    return a;
}

constexpr Float Multiply(Float a, Float b) {
    const bool negative = a.Negative != b.Negative;
    if (a.IsZero() || b.IsZero()) {
        return {0, 0, 0, negative};
    }
    const int exponent = a.Exponent + b.Exponent;
    const soft_detail::Wide hh = soft_detail::MultiplyWide(a.Hi, b.Hi);
    if (a.Lo == 0 && b.Lo == 0) {
        // Short operands (extended values, whole numbers) are common: one product.
        if (hh.Hi >> 63) {
            return {hh.Hi, hh.Lo, exponent + 1, negative};
        }
        return {(hh.Hi << 1) | (hh.Lo >> 63), hh.Lo << 1, exponent, negative};
    }
    const soft_detail::Wide hl = soft_detail::MultiplyWide(a.Hi, b.Lo),
                            lh = soft_detail::MultiplyWide(a.Lo, b.Hi);
    const soft_detail::Wide ll = soft_detail::MultiplyWide(a.Lo, b.Lo);
    // The 256-bit product w3:w2:w1 (w0 = ll.lo only carries nothing upward).
    std::uint64_t w1 = ll.Hi + hl.Lo;
    std::uint64_t carry = w1 < hl.Lo;
    w1 += lh.Lo;
    carry += w1 < lh.Lo;
    std::uint64_t w2 = hh.Lo + carry;
    std::uint64_t carry2 = w2 < carry;
    w2 += hl.Hi;
    carry2 += w2 < hl.Hi;
    w2 += lh.Hi;
    carry2 += w2 < lh.Hi;
    const std::uint64_t w3 = hh.Hi + carry2;
    // Both significands lie in [2^127, 2^128), so the product has bit 255 or 254 on top.
    if (w3 >> 63) {
        return {w3, w2, exponent + 1, negative};
    }
    return {(w3 << 1) | (w2 >> 63), (w2 << 1) | (w1 >> 63), exponent, negative};
}

// Whether |a| < |b|.
constexpr bool SmallerMagnitude(Float a, Float b) {
    if (b.IsZero()) {
        return false;
    }
    if (a.IsZero()) {
        return true;
    }
    if (a.Exponent != b.Exponent) {
        return a.Exponent < b.Exponent;
    }
    return a.Hi != b.Hi ? a.Hi < b.Hi : a.Lo < b.Lo;
}

constexpr Float Add(Float a, Float b) {
    if (SmallerMagnitude(a, b)) {
        const Float t = a;
        a = b;
        b = t;
    }
    if (b.IsZero()) {
        return a;
    }
    const int shift = a.Exponent - b.Exponent;
    if (shift >= 128) {
        return a;
    }
    std::uint64_t bhi = b.Hi, blo = b.Lo;
    if (shift >= 64) {
        blo = bhi >> (shift - 64);
        bhi = 0;
    } else if (shift > 0) {
        blo = (blo >> shift) | (bhi << (64 - shift));
        bhi >>= shift;
    }
    if (a.Negative == b.Negative) {
        const std::uint64_t lo = a.Lo + blo;
        const std::uint64_t carry = lo < blo;
        const std::uint64_t hi = a.Hi + bhi + carry;
        const bool overflow = hi < a.Hi || (carry && hi == a.Hi);
        if (overflow) {
            return {(hi >> 1) | (std::uint64_t{1} << 63), (lo >> 1) | (hi << 63), a.Exponent + 1,
                    a.Negative};
        }
        return {hi, lo, a.Exponent, a.Negative};
    }
    const std::uint64_t borrow = a.Lo < blo;
    return Normalize(a.Hi - bhi - borrow, a.Lo - blo, a.Exponent, a.Negative);
}

constexpr Float Subtract(Float a, Float b) {
    return Add(a, Negate(b));
}

// 1 / d to about 2^-125: Newton's iteration from the double reciprocal of
// the top 53 bits, which IEEE division gives alike on every processor.
constexpr Float Reciprocal(Float d) {
    const double top = static_cast<double>(d.Hi >> 11) * 0x1p-52; // in [1, 2)
    const double start = 1.0 / top;                               // in (0.5, 1]
    const auto bits = BitCast<std::uint64_t>(start);
    const std::uint64_t mantissa = (bits & 0xFFFFFFFFFFFFFu) | (std::uint64_t{1} << 52);
    const int startExponent = static_cast<int>((bits >> 52) & 0x7FF) - 1023;
    Float y = FromInteger(mantissa, startExponent - 52 - d.Exponent, d.Negative);
    const Float one = FromInteger(1);
    for (int i = 0; i < 2; ++i) {
        const Float error = Subtract(one, Multiply(d, y));
        y = Add(y, Multiply(y, error));
    }
    return y;
}

constexpr Float Divide(Float a, Float b) {
    return Multiply(a, Reciprocal(b));
}

// a / d for a whole number 0 < d < 2^32, by long division in 32-bit steps
// (cheaper than Divide for the compiler's long series).
constexpr Float DivideByInteger(Float a, std::uint64_t d) {
    const std::array<std::uint64_t, 5> limbs{a.Hi >> 32, a.Hi & 0xFFFFFFFFu, a.Lo >> 32,
                                             a.Lo & 0xFFFFFFFFu, 0};
    std::array<std::uint64_t, 5> q{};
    std::uint64_t remainder = 0;
    for (std::size_t i = 0; i < q.size(); ++i) {
        const std::uint64_t part = (remainder << 32) | limbs[i];
        q[i] = part / d;
        remainder = part % d;
    }
    // The quotient q0 ... q4 is a 160-bit number worth a / 2^32; it has its top
    // bit within its first 33, as a's significand is at least 2^127.
    const std::uint64_t top = q[0], middle = (q[1] << 32) | q[2], bottom = (q[3] << 32) | q[4];
    if (top == 0) {
        return {middle, bottom, a.Exponent - 32, a.Negative};
    }
    const int shift = std::countl_zero(top);
    return {(top << shift) | (middle >> (64 - shift)), (middle << shift) | (bottom >> (64 - shift)),
            a.Exponent + 32 - shift, a.Negative};
}

// The whole number nearest to |a| * 2^k (halves up), for |a| * 2^k below 2^63.
constexpr std::uint64_t RoundedMagnitude(Float a, int k) {
    const int point = 127 - (a.Exponent + k); // the bit of hi:lo worth 1
    if (a.IsZero() || point > 128) {
        return 0;
    }
    // point is within [65, 128]: hi holds the integer part and the half bit.
    const std::uint64_t doubled = a.Hi >> (point - 65);
    return (doubled >> 1) + (doubled & 1);
}

// An extended value exactly (subnormals normalized). Finite values only.
constexpr Float FromExtended(SoftExtended v) {
    const int biased = v.BiasedExponent();
    const int exponent = (biased == 0 ? 1 : biased) - SoftExtended::kExponentBias;
    return Normalize(v.Significand(), 0, exponent, v.Negative());
}

// Rounds to the extended format, to nearest, ties to even, with the
// extended subnormals and overflow to infinity.
constexpr SoftExtended ToExtended(Float a) {
    const std::uint16_t sign = a.Negative ? 0x8000 : 0;
    if (a.IsZero()) {
        return SoftExtended::FromBits(sign, 0);
    }
    int biased = a.Exponent + SoftExtended::kExponentBias;
    std::uint64_t hi = a.Hi, lo = a.Lo;
    if (biased <= 0) {
        // Below the normal range the significand loses 1 - biased bits.
        const int shift = 1 - biased;
        bool sticky = false;
        if (shift >= 128) {
            sticky = true;
            hi = lo = 0;
        } else if (shift >= 64) {
            sticky = lo != 0 || (shift > 64 && (hi << (128 - shift)) != 0);
            lo = shift == 64 ? hi : hi >> (shift - 64);
            hi = 0;
        } else {
            sticky = (lo << (64 - shift)) != 0;
            lo = (lo >> shift) | (hi << (64 - shift));
            hi >>= shift;
        }
        lo |= sticky ? 1 : 0;
        biased = 0;
    }
    const bool half = (lo >> 63) != 0;
    const bool rest = (lo << 1) != 0;
    if (half && (rest || (hi & 1))) {
        ++hi;
        if (hi == 0) {
            hi = SoftExtended::kIntegerBit;
            ++biased;
        } else if (biased == 0 && hi == SoftExtended::kIntegerBit) {
            biased = 1; // rounded up into the normal range
        }
    }
    if (biased >= SoftExtended::kMaxBiasedExponent) {
        return SoftExtended::FromBits(sign | SoftExtended::kMaxBiasedExponent,
                                      SoftExtended::kIntegerBit);
    }
    return SoftExtended::FromBits(static_cast<std::uint16_t>(sign | biased), hi);
}

} // namespace graph2d::wide
