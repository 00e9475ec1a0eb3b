// The x87 transcendental instructions in software: each result is computed to
// about 120 bits with the 128-bit float of WideFloat.h and rounded once to the
// 64-bit significand. Each function reduces its argument with a table of 128-bit
// values the compiler computes, then sums a short polynomial.
//
// fsin and fcos reduce their argument with the x87's own 66-bit pi
// (0xC.90FDAA22168C234C / 4), as the processor does; that is what makes their
// results agree with the processor's near multiples of pi, where the reduced
// argument keeps few correct bits of the true one. fpatan takes the same pi.
//
// The processor's own results err by up to about 0.15 ulp beyond the half ulp
// of rounding; where that decides the rounding, these differ from its results
// in the last bit of the extended significand (1% to 3% of arguments on an AMD
// EPYC; in the double stored after the operation, about one in 10^5).

#include "number/BitCast.h"
#include "number/portable/SoftExtended.h"
#include "number/portable/WideFloat.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace graph2d::soft {
namespace {

using wide::Add;
using wide::Divide;
using wide::DivideByInteger;
using wide::Float;
using wide::FromInteger;
using wide::Multiply;
using wide::Negate;
using wide::Subtract;

constexpr Float kOne = FromInteger(1);
constexpr Float kPi{0xC90FDAA22168C234u, 0xC4C6628B80DC1CD1u, 1, false};
constexpr Float kLog2E{0xB8AA3B295C17F0BBu, 0xBE87FED0691D3E88u, 0, false};
constexpr Float kLn2{0xB17217F7D1CF79ABu, 0xC9E3B39803F2F6AFu, -1, false};

// The x87's pi / 2 is kX87HalfPiHigh:kX87HalfPiLow * 2^-67 (68 bits, 66 significant).
constexpr std::uint64_t kX87HalfPiHigh = 0xC;
constexpr std::uint64_t kX87HalfPiLow = 0x90FDAA22168C234Cu;
constexpr Float kX87HalfPi = wide::Normalize(kX87HalfPiHigh, kX87HalfPiLow, 127 - 67, false);
constexpr Float kX87TwoOverPi = wide::Reciprocal(kX87HalfPi);

using soft_detail::kDefaultNaN;
using soft_detail::NonNumber;

// Only for operands that are numbers: NaNs and invalid encodings are
// answered first by NonNumber, the one rule every operation shares.
constexpr bool IsInfinite(SoftExtended v) {
    return v.BiasedExponent() == SoftExtended::kMaxBiasedExponent && (v.Significand() << 1) == 0;
}
constexpr bool IsZero(SoftExtended v) {
    return v.Significand() == 0;
}

// c[0] + x * (c[1] + x * (c[2] + ...)).
template <std::size_t N> constexpr Float Polynomial(const std::array<Float, N>& c, Float x) {
    Float sum = c[N - 1];
    for (std::size_t i = N - 1; i-- > 0;) {
        sum = Add(c[i], Multiply(sum, x));
    }
    return sum;
}

// Sums a series whose terms fall, until they fall below 2^-140 of one.
template <typename NextTerm> constexpr Float SumSeries(Float first, NextTerm next) {
    Float sum = first;
    Float term = first;
    for (int n = 1; !term.IsZero() && term.Exponent > -140; ++n) {
        term = next(term, n);
        sum = Add(sum, term);
    }
    return sum;
}

// ---- Tables, computed by the compiler with long series ----

constexpr Float SinSeries(Float a) {
    const Float a2 = Multiply(a, a);
    return SumSeries(a, [a2](Float term, std::uint64_t n) {
        return Negate(DivideByInteger(Multiply(term, a2), 2 * n * (2 * n + 1)));
    });
}
constexpr Float CosSeries(Float a) {
    const Float a2 = Multiply(a, a);
    return SumSeries(kOne, [a2](Float term, std::uint64_t n) {
        return Negate(DivideByInteger(Multiply(term, a2), (2 * n - 1) * (2 * n)));
    });
}

// Reduced arguments of the sine and cosine reach pi/4 and a little beyond.
constexpr int kSinCosSteps = 64;
struct SinCosEntry {
    Float Sin;
    Float Cos;
};
constexpr auto kSinCosTable = [] {
    std::array<SinCosEntry, 53> table{};
    for (std::size_t j = 0; j < table.size(); ++j) {
        const Float a = DivideByInteger(FromInteger(j), kSinCosSteps);
        table[j] = {SinSeries(a), CosSeries(a)};
    }
    return table;
}();

// s -+ s^3/3 + s^5/5 -+ ...: atan s when alternating, atanh s when not (|s| <= 1/2).
constexpr Float OddPowerSeries(Float s, bool alternating) {
    const Float s2 = alternating ? Negate(Multiply(s, s)) : Multiply(s, s);
    Float power = s;
    return SumSeries(s, [&power, s2](Float, int n) {
        power = Multiply(power, s2);
        return DivideByInteger(power, 2 * n + 1);
    });
}

// atan(j / 64) for j = 0 ... 64; above 1/2 by atan x = pi/4 - atan((1 - x) / (1 + x)).
constexpr int kArcTanSteps = 64;
constexpr auto kArcTanTable = [] {
    std::array<Float, kArcTanSteps + 1> table{};
    for (std::size_t j = 0; j < table.size(); ++j) {
        const Float x = DivideByInteger(FromInteger(j), kArcTanSteps);
        table[j] = 2 * j <= kArcTanSteps
                       ? OddPowerSeries(x, true)
                       : Subtract(wide::ScaleBy(kPi, -2),
                                  OddPowerSeries(Divide(Subtract(kOne, x), Add(kOne, x)), true));
    }
    return table;
}();

// log2 of x = 2^e * u, with u in [3/4, 3/2), uses
//   log2 x = e - log2(r) + log2(1 + z),   z = u * r - 1,
// where r, a 17-bit approximation of 1 / u from a table, makes z small and exact.
// Near u = 1, r = 1, so that log2 of x near 1 keeps its relative precision.
constexpr int kLogSteps = 256; // table entries per unit of u
constexpr int kLogFirst = 192; // u = 3/4 is entry 0
struct LogEntry {
    std::uint64_t Reciprocal; // r * 2^16
    Float MinusLog2;          // -log2 r
};
constexpr auto kLogTable = [] {
    std::array<LogEntry, kLogFirst> table{};
    for (std::size_t j = 0; j < table.size(); ++j) {
        // 1 / the centre of [u_j, u_j + 1/256), to 16 fractional bits.
        const std::uint64_t divisor = 2 * (kLogFirst + j) + 1;
        std::uint64_t reciprocal = ((std::uint64_t{1} << 26) / divisor + 1) / 2;
        if (j == kLogSteps - kLogFirst - 1 || j == kLogSteps - kLogFirst) {
            reciprocal = std::uint64_t{1} << 16;
        }
        // ln r = 2 atanh s, s = (r - 1) / (r + 1), |s| < 0.15.
        const Float r = FromInteger(reciprocal, -16);
        const Float s = Divide(Subtract(r, kOne), Add(r, kOne));
        const Float lnR = wide::ScaleBy(OddPowerSeries(s, false), 1);
        table[j] = {reciprocal, Negate(Multiply(lnR, kLog2E))};
    }
    return table;
}();

// 2^(j/64) - 1 for j = -64 ... 64, by the exponential series.
constexpr int kPow2Steps = 64;
constexpr auto kPow2Table = [] {
    std::array<Float, 2 * kPow2Steps + 1> table{};
    for (int j = -kPow2Steps; j <= kPow2Steps; ++j) {
        const Float t =
            DivideByInteger(Multiply(FromInteger(j < 0 ? -j : j, 0, j < 0), kLn2), kPow2Steps);
        table[j + kPow2Steps] = SumSeries(
            t, [t](Float term, int n) { return DivideByInteger(Multiply(term, t), n + 1); });
    }
    return table;
}();

// ---- Polynomial coefficients for the small remainders ----

// c[n] = (-1)^n / (first + step n)! when alternating, else 1 / (first + step n)!.
template <std::size_t N>
constexpr std::array<Float, N> InverseFactorials(std::uint64_t first, std::uint64_t step,
                                                 bool alternating) {
    std::array<Float, N> c{};
    Float term = kOne;
    std::uint64_t k = 0; // term = 1 / k!
    while (k < first) {
        term = DivideByInteger(term, ++k);
    }
    for (std::size_t n = 0; n < N; ++n) {
        c[n] = term;
        for (std::uint64_t i = 0; i < step; ++i) {
            term = DivideByInteger(term, ++k);
        }
        term.Negative = alternating && n % 2 == 0;
    }
    return c;
}

// c[n] = (-1)^n / (1 + step n).
template <std::size_t N> constexpr std::array<Float, N> AlternatingInverses(std::uint64_t step) {
    std::array<Float, N> c{};
    for (std::size_t n = 0; n < N; ++n) {
        c[n] = DivideByInteger(FromInteger(1, 0, n % 2 != 0), 1 + step * n);
    }
    return c;
}

// sin b / b = sum of (-1)^n b^2n / (2n+1)!, cos b = sum of (-1)^n b^2n / (2n)!,
// for |b| <= 1/128: eight terms leave less than 2^-130.
constexpr auto kSinCoefficients = InverseFactorials<8>(1, 2, true);
constexpr auto kCosCoefficients = InverseFactorials<8>(0, 2, true);
// atan u / u = sum of (-1)^n u^2n / (2n+1), for |u| <= 1/128.
constexpr auto kArcTanCoefficients = AlternatingInverses<10>(2);
// ln(1 + z) / z = sum of (-1)^n z^n / (n+1), for |z| <= 2^-8.
constexpr auto kLogCoefficients = AlternatingInverses<16>(1);
// (e^a - 1) / a = sum of a^n / (n+1)!, for |a| <= ln 2 / 128.
constexpr auto kExpCoefficients = InverseFactorials<13>(1, 1, false);

// ---- Sine and cosine ----

struct Reduced {
    Float R;                    // the argument less quadrant * (the x87's pi / 2), exact
    std::uint64_t Quadrant = 0; // counted from 0 at the positive argument's start
};

// Reduces |v| (finite, below 2^63) by the nearest multiple of the x87's pi / 2.
Reduced Reduce(SoftExtended v) {
    const Float x = wide::Abs(wide::FromExtended(v));
    if (x.IsZero() || x.Exponent < -1) {
        return {x, 0};
    }
    const std::uint64_t k = wide::RoundedMagnitude(Multiply(x, kX87TwoOverPi), 0);
    if (k == 0) {
        return {x, 0};
    }
    // In units of 2^-67, both |v| (at least 1/2, so its lowest bit is worth
    // 2^-64 or more) and k * pi / 2 are whole numbers, and their difference is
    // below 2^67: the difference of their low 128 bits is exact.
    const int shift = x.Exponent + 4; // |v| = x.hi * 2^(exponent - 63); 3 <= shift <= 66
    std::uint64_t xHi = 0, xLo = 0;
    if (shift >= 64) {
        xHi = x.Hi << (shift - 64);
    } else {
        xHi = x.Hi >> (64 - shift);
        xLo = x.Hi << shift;
    }
    const soft_detail::Wide low = soft_detail::MultiplyWide(k, kX87HalfPiLow);
    const std::uint64_t kHi = low.Hi + k * kX87HalfPiHigh;
    std::uint64_t rLo = xLo - low.Lo;
    std::uint64_t rHi = xHi - kHi - (xLo < low.Lo ? 1 : 0);
    const bool negative = (rHi >> 63) != 0;
    if (negative) {
        rLo = ~rLo + 1;
        rHi = ~rHi + (rLo == 0 ? 1 : 0);
    }
    return {wide::Normalize(rHi, rLo, 127 - 67, negative), k & 3};
}

// sin r or cos r for |r| <= pi/4 and a little beyond:
//   sin(a + b) = sin a cos b + cos a sin b,  cos(a + b) = cos a cos b - sin a sin b,
// with a = j/64 from the table and |b| <= 1/128.
Float SinOrCos(Float r, bool cosine) {
    const Float magnitude = wide::Abs(r);
    const std::uint64_t j = wide::RoundedMagnitude(magnitude, 6);
    const Float b = Subtract(magnitude, FromInteger(j, -6));
    const Float b2 = Multiply(b, b);
    Float result;
    if (j == 0) {
        result = cosine ? Polynomial(kCosCoefficients, b2)
                        : Multiply(b, Polynomial(kSinCoefficients, b2));
    } else {
        const Float sinB = Multiply(b, Polynomial(kSinCoefficients, b2));
        const Float cosB = Polynomial(kCosCoefficients, b2);
        const SinCosEntry& a = kSinCosTable[j];
        result = cosine ? Subtract(Multiply(a.Cos, cosB), Multiply(a.Sin, sinB))
                        : Add(Multiply(a.Sin, cosB), Multiply(a.Cos, sinB));
    }
    result.Negative = !cosine && r.Negative;
    return result;
}

// ---- Sine and cosine, the short path ----
//
// The path above computes every step to about 2^-120 and rounds once, so its
// result is the correctly rounded value of the function of the exact remainder
// r unless that value lies within about 2^-110 of a rounding boundary. The
// short path computes the same value in 128-bit fixed point and doubles to
// within 2^-80, and keeps its result only where that bound decides the rounding
// (all but about one argument in 10^4): there both paths give the correctly
// rounded value, so their results agree bit for bit. Elsewhere, and outside its
// range (|v| below 1/128 or at least 2^31, |r| below 1/128 for the sine), it
// gives nothing and the path above decides. A double that rounds differently on
// some processor moves the short path's value within its bound, not its result.

// A fixed-point value (hi * 2^64 + lo) * 2^-128, for sums two's complement.
using Fixed = soft_detail::Wide;

constexpr Fixed Plus(Fixed a, Fixed b) {
    const std::uint64_t lo = a.Lo + b.Lo;
    return {a.Hi + b.Hi + (lo < a.Lo ? 1 : 0), lo};
}
constexpr Fixed Minus(Fixed a, Fixed b) {
    return {a.Hi - b.Hi - (a.Lo < b.Lo ? 1 : 0), a.Lo - b.Lo};
}
constexpr Fixed ShiftRight(Fixed a, int count) { // 0 < count < 64
    return {a.Hi >> count, (a.Lo >> count) | (a.Hi << (64 - count))};
}
// The top half of a * b.
constexpr std::uint64_t MultiplyHigh(std::uint64_t a, std::uint64_t b) {
    return soft_detail::MultiplyWide(a, b).Hi;
}
// (hi * 2^64 + lo) * m, truncated to its top 128 bits: a * m / 2^64.
constexpr Fixed MultiplyFixed(Fixed a, std::uint64_t m) {
    const Fixed high = soft_detail::MultiplyWide(a.Hi, m);
    return Plus(high, Fixed{0, MultiplyHigh(a.Lo, m)});
}

// A table value below 1 as a fixed-point number, truncated.
constexpr Fixed ToFixed(Float a) {
    if (a.IsZero()) {
        return {0, 0};
    }
    const int shift = -1 - a.Exponent; // a = (hi:lo) * 2^(exponent - 127)
    return shift == 0 ? Fixed{a.Hi, a.Lo} : ShiftRight({a.Hi, a.Lo}, shift);
}
constexpr double ToDouble(Float a) {
    if (a.IsZero()) {
        return 0;
    }
    const auto scale = BitCast<double>(static_cast<std::uint64_t>(1023 + a.Exponent - 52) << 52);
    return static_cast<double>(a.Hi >> 11) * scale;
}

// sin(j/64) and cos(j/64) for the short path: exact to 2^-128, as a sixth
// times 2^66 for the third-order term and as doubles for the terms of 2^-32
// and less. Entry 0 stays empty: the path takes the cosine there apart.
struct ShortSinCosEntry {
    Fixed Sin;
    Fixed Cos;
    std::uint64_t SinSixth;
    std::uint64_t CosSixth;
    double SinDouble;
    double CosDouble;
};
constexpr auto kShortSinCosTable = [] {
    std::array<ShortSinCosEntry, kSinCosTable.size()> table{};
    const auto sixth = [](Float a) { // (a / 6) * 2^66, below 2^64
        const Fixed q = ToFixed(DivideByInteger(a, 6));
        return (q.Hi << 2) | (q.Lo >> 62);
    };
    for (std::size_t j = 1; j < table.size(); ++j) {
        const SinCosEntry& e = kSinCosTable[j];
        table[j] = {ToFixed(e.Sin), ToFixed(e.Cos),  sixth(e.Sin),
                    sixth(e.Cos),   ToDouble(e.Sin), ToDouble(e.Cos)};
    }
    return table;
}();

// 2/pi in a double; the x87's pi differs from pi far below its last bit.
constexpr double kTwoOverPiDouble = 0.63661977236758134;

// The short path's value of |sin v| (or |cos v|), in [2^-8, 1) within 2^-80,
// and the sign of the result.
struct ShortValue {
    Fixed Magnitude;
    bool Negative;
};

// The short path's value, as explained above; false where it leaves v to the
// path above.
bool ShortSinOrCosValue(SoftExtended v, bool cosine, ShortValue& value) {
    const std::uint64_t sig = v.Significand();
    const int e = v.BiasedExponent() - SoftExtended::kExponentBias; // |v| = sig * 2^(e - 63)
    if (e < -7 || e > 30 || (sig >> 63) == 0) {
        return false;
    }
    // a = |r| * 2^70 and k, the multiple of the x87's pi / 2 taken off |v|.
    std::uint64_t aHi = 0, aLo = 0, k = 0;
    bool rNegative = false;
    if (e >= -1) {
        // The path above rounds |v| * 2 / pi to 2^-120; this estimate, within
        // 2^-50 of it, picks the same whole number unless it lies near a half.
        const auto scale = BitCast<double>(static_cast<std::uint64_t>(1023 + e - 52) << 52);
        const double t =
            static_cast<double>(static_cast<std::int64_t>(sig >> 11)) * scale * kTwoOverPiDouble;
        const auto whole = static_cast<double>(static_cast<std::int64_t>(t));
        const double fraction = t - whole;
        if (std::fabs(fraction - 0.5) <= t * 0x1p-46) {
            return false;
        }
        k = static_cast<std::uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
    }
    if (k == 0) {
        const int shift = e + 7; // 0 ... 6
        aHi = shift == 0 ? 0 : sig >> (64 - shift);
        aLo = sig << shift;
    } else {
        // As Reduce: |v| and k * pi / 2 in units of 2^-67, subtracted exactly.
        const int shift = e + 4; // 3 ... 34
        const std::uint64_t xHi = sig >> (64 - shift), xLo = sig << shift;
        const soft_detail::Wide low = soft_detail::MultiplyWide(k, kX87HalfPiLow);
        const std::uint64_t kHi = low.Hi + k * kX87HalfPiHigh;
        std::uint64_t rLo = xLo - low.Lo;
        std::uint64_t rHi = xHi - kHi - (xLo < low.Lo ? 1 : 0);
        rNegative = (rHi >> 63) != 0;
        if (rNegative) {
            rLo = ~rLo + 1;
            rHi = ~rHi + (rLo == 0 ? 1 : 0);
        }
        aHi = (rHi << 3) | (rLo >> 61);
        aLo = rLo << 3;
    }
    // |r| = j/64 + b, |b| <= 1/128 (a half goes up, as in the path above);
    // b * 2^70 is a whole number, as r's last bit is worth 2^-70 or more.
    const std::uint64_t j = aHi + (aLo >> 63);
    const bool bNegative = (aLo >> 63) != 0;
    const std::uint64_t bScaled = bNegative ? 0 - aLo : aLo; // |b| * 2^70, at most 2^63
    const std::uint64_t quadrant = (k & 3) + (cosine ? 1 : 0);
    const bool takeCosine = (quadrant & 1) != 0;
    if (j >= kShortSinCosTable.size() || (j == 0 && !takeCosine)) {
        return false;
    }
    // u = b^2 = square * 2^-140 exactly, below 2^-14; uScaled * 2^-76 is u
    // rounded to 2^-77.
    const soft_detail::Wide square = soft_detail::MultiplyWide(bScaled, bScaled);
    const std::uint64_t uScaled = square.Hi + (square.Lo >> 63);
    if (j == 0 && square.Hi < (std::uint64_t{1} << 40)) {
        return false; // a cosine too near 1 for the fixed point
    }
    // The terms of 2^-32 and less in doubles, each within 2^-49 of itself:
    // cos b - (1 - u/2) and (sin b - (b - b u/6)) / |b|.
    const double u = static_cast<double>(static_cast<std::int64_t>(uScaled)) * 0x1p-76;
    const double u2 = u * u;
    const double cosTail =
        u2 * (1.0 / 24 - u * (1.0 / 720 - u * (1.0 / 40320 - u * (1.0 / 3628800))));
    const double sinTail = u2 * (1.0 / 120 - u * (1.0 / 5040 - u * (1.0 / 362880)));
    // sin(a + b) = sin a cos|b| + sign(b) cos a sin|b| and
    // cos(a + b) = cos a cos|b| - sign(b) sin a sin|b|: p cos|b| +- q sin|b|.
    Fixed y{};
    double tail = cosTail;
    const bool addSine = bNegative == takeCosine;
    if (j == 0) {
        // cos b = 1 - u/2 + cosTail, just below 1: 1 is 2^128, which wraps to 0.
        y = Minus(Fixed{0, 0}, ShiftRight(square, 13));
    } else {
        const ShortSinCosEntry& entry = kShortSinCosTable[j];
        const Fixed p = takeCosine ? entry.Cos : entry.Sin;
        const Fixed q = takeCosine ? entry.Sin : entry.Cos;
        const std::uint64_t qSixth = takeCosine ? entry.SinSixth : entry.CosSixth;
        const double pDouble = takeCosine ? entry.CosDouble : entry.SinDouble;
        const double qDouble = takeCosine ? entry.SinDouble : entry.CosDouble;
        // p u/2 = p * square * 2^-141, to 2^-126.
        const Fixed pu = Plus(MultiplyFixed(p, square.Hi), Fixed{0, MultiplyHigh(p.Hi, square.Lo)});
        y = Minus(p, ShiftRight(pu, 13));
        // q |b| = q * bScaled * 2^-70, to 2^-127.
        const Fixed qb = ShiftRight(MultiplyFixed(q, bScaled), 6);
        // q |b| u / 6, to 2^-84.5: |b| u * 2^84 (at most 2^63) truncated, times
        // (q / 6) * 2^66, gives it in units of 2^-86.
        const soft_detail::Wide bu = soft_detail::MultiplyWide(bScaled, uScaled);
        const std::uint64_t third = MultiplyHigh(qSixth, (bu.Hi << 2) | (bu.Lo >> 62));
        const Fixed qSine = Minus(qb, Fixed{third >> 22, third << 42});
        y = addSine ? Plus(y, qSine) : Minus(y, qSine);
        const double bDouble =
            static_cast<double>(static_cast<std::int64_t>(bScaled >> 1)) * 0x1p-69;
        const double sineTail = qDouble * bDouble * sinTail;
        tail = pDouble * cosTail + (addSine ? sineTail : -sineTail);
    }
    // The tail, below 2^-32.5, in units of 2^-95, added with its sign.
    const auto tailUnits = static_cast<std::int64_t>(tail * 0x1p95);
    value.Magnitude = Plus(y, Fixed{static_cast<std::uint64_t>(tailUnits >> 31),
                                    static_cast<std::uint64_t>(tailUnits) << 33});
    value.Negative =
        ((!takeCosine && rNegative) != ((quadrant & 2) != 0)) != (!cosine && v.Negative());
    return true;
}

// The sine (or cosine) of v by the short path; false where the path above
// must decide.
bool ShortSinOrCos(SoftExtended v, bool cosine, SoftExtended& result) {
    ShortValue value{};
    if (!ShortSinOrCosValue(v, cosine, value)) {
        return false;
    }
    // Within 2^-80 (2^48 units) of the true value, which lies in [2^-8, 1):
    // the bits below the 64 kept ones must stand farther than that from a half.
    const Fixed y = value.Magnitude;
    const int leading = std::countl_zero(y.Hi); // 0 ... 7
    std::uint64_t kept = leading == 0 ? y.Hi : (y.Hi << leading) | (y.Lo >> (64 - leading));
    const std::uint64_t rest = y.Lo << leading;
    const std::uint64_t half = std::uint64_t{1} << 63;
    const std::uint64_t distance = rest >= half ? rest - half : half - rest;
    // NOLINTNEXTLINE(clang-analyzer-core.UndefinedBinaryOperatorResult): leading is 0 ... 7
    if (distance <= (std::uint64_t{1} << (48 + leading))) {
        return false;
    }
    int biased = SoftExtended::kExponentBias - 1 - leading;
    if (rest > half && ++kept == 0) {
        kept = SoftExtended::kIntegerBit;
        ++biased;
    }
    result = SoftExtended::FromBits(
        static_cast<std::uint16_t>((value.Negative ? 0x8000 : 0) | biased), kept);
    return true;
}

// Both reduce |v|; the quadrant then picks the function of r and its sign.
// The function is taken of the exact remainder r itself, not of r * pi / (the
// x87's pi) as Intel describes fsin: the two differ by less than 2^-69 of r,
// and the former agrees with the processor's results more often (99.2% of the
// test's arguments against 98.7% on an AMD EPYC).
SoftExtended SinOrCos(SoftExtended v, bool cosine) {
    if (SoftExtended shortResult; ShortSinOrCos(v, cosine, shortResult)) [[likely]] {
        return shortResult;
    }
    if (const auto nonNumber = NonNumber(v)) {
        return *nonNumber;
    }
    if (IsInfinite(v)) {
        return kDefaultNaN;
    }
    if (v.BiasedExponent() >= SoftExtended::kExponentBias + 63) {
        return SoftExtended{}; // the caller keeps |v| below 2^63
    }
    const Reduced reduced = Reduce(v);
    const std::uint64_t quadrant = reduced.Quadrant + (cosine ? 1 : 0);
    Float result = SinOrCos(reduced.R, quadrant % 2 != 0);
    if (quadrant & 2) {
        result = Negate(result);
    }
    if (!cosine && v.Negative()) {
        result = Negate(result);
    }
    return wide::ToExtended(result);
}

// ---- Arctangent ----

// atan t for 0 <= t <= 1: atan t = atan c + atan((t - c) / (1 + t c)), c = j/64.
Float ArcTan(Float t) {
    const std::uint64_t j = wide::RoundedMagnitude(t, 6);
    Float u = t;
    if (j != 0) {
        const Float c = FromInteger(j, -6);
        u = Divide(Subtract(t, c), Add(kOne, Multiply(t, c)));
    }
    const Float atanU = Multiply(u, Polynomial(kArcTanCoefficients, Multiply(u, u)));
    return j == 0 ? atanU : Add(kArcTanTable[j], atanU);
}

// ---- Logarithm ----

// log2 x for finite x > 0.
Float Log2(SoftExtended x) {
    Float u = wide::FromExtended(x);
    int e = u.Exponent;
    u.Exponent = 0; // u in [1, 2)
    if (u.Hi >= 0xC000000000000000u) {
        u.Exponent = -1; // u in [3/4, 1)
        ++e;
    }
    // The entry of u: its bits from 1/4 down to 1/256, counted from 3/4.
    const std::uint64_t index = (u.Hi >> (63 - 8 - u.Exponent)) - kLogFirst;
    const LogEntry& entry = kLogTable[index];
    const Float z = Subtract(Multiply(u, FromInteger(entry.Reciprocal, -16)), kOne);
    const Float log2OnePlusZ = Multiply(Multiply(z, Polynomial(kLogCoefficients, z)), kLog2E);
    const Float exponent = FromInteger(static_cast<std::uint64_t>(e < 0 ? -e : e), 0, e < 0);
    return Add(Add(exponent, entry.MinusLog2), log2OnePlusZ);
}

} // namespace

SoftExtended Sin(SoftExtended v) {
    return SinOrCos(v, false);
}

SoftExtended Cos(SoftExtended v) {
    return SinOrCos(v, true);
}

SoftExtended ArcTan2(SoftExtended y, SoftExtended x) {
    if (const auto nonNumber = NonNumber(y, x)) {
        return *nonNumber;
    }
    const bool left = x.Negative();
    // The angle of (|x|, |y|) in [0, pi/2]. Like fpatan, the angles from pi/2
    // and pi take the x87's pi: its results there err from the true angle in
    // that direction (by 0.02 ulp near pi/2), and agree with these.
    Float angle;
    if (IsInfinite(y) && IsInfinite(x)) {
        angle = wide::ScaleBy(kX87HalfPi, -1);
    } else if (IsInfinite(y) || (IsZero(x) && !IsZero(y))) {
        angle = kX87HalfPi;
    } else if (IsInfinite(x) || IsZero(y)) {
        angle = Float{};
    } else {
        const Float a = wide::Abs(wide::FromExtended(y));
        const Float b = wide::Abs(wide::FromExtended(x));
        if (wide::SmallerMagnitude(b, a)) {
            angle = Subtract(kX87HalfPi, ArcTan(Divide(b, a)));
        } else {
            angle = ArcTan(Divide(a, b));
        }
    }
    if (left) {
        angle = Subtract(wide::ScaleBy(kX87HalfPi, 1), angle);
    }
    angle.Negative = y.Negative();
    return wide::ToExtended(angle);
}

SoftExtended YLog2X(SoftExtended y, SoftExtended x) {
    if (const auto nonNumber = NonNumber(y, x)) {
        return *nonNumber;
    }
    const bool yNegative = y.Negative();
    if (x.Negative() && !IsZero(x)) {
        return kDefaultNaN;
    }
    const SoftExtended infinity =
        SoftExtended::FromBits(SoftExtended::kMaxBiasedExponent, SoftExtended::kIntegerBit);
    if (IsZero(x)) {
        // log2 0 = -infinity; 0 * -infinity is invalid.
        return IsZero(y) ? kDefaultNaN : (yNegative ? infinity : -infinity);
    }
    if (IsInfinite(x)) {
        return IsZero(y) ? kDefaultNaN : (yNegative ? -infinity : infinity);
    }
    const Float log2X = Log2(x);
    if (IsInfinite(y)) {
        if (log2X.IsZero()) {
            return kDefaultNaN;
        }
        return (yNegative != log2X.Negative) ? -infinity : infinity;
    }
    return wide::ToExtended(Multiply(wide::FromExtended(y), log2X));
}

SoftExtended Pow2Minus1(SoftExtended f) {
    if (const auto nonNumber = NonNumber(f)) {
        return *nonNumber;
    }
    if (IsInfinite(f)) {
        return f.Negative() ? SoftExtended::FromBits(0xBFFF, SoftExtended::kIntegerBit) : f;
    }
    if (IsZero(f)) {
        return f;
    }
    const Float x = wide::FromExtended(f);
    if (x.Exponent > 0 || (x.Exponent == 0 && x.Hi != SoftExtended::kIntegerBit)) {
        return kDefaultNaN; // |f| > 1: outside the instruction's domain
    }
    // 2^f - 1 = (2^(j/64) - 1) + 2^(j/64) * (2^g - 1), f = j/64 + g, |g| <= 1/128.
    const std::uint64_t j = wide::RoundedMagnitude(x, 6);
    const Float g = Subtract(x, FromInteger(j, -6, x.Negative));
    const Float a = Multiply(g, kLn2);
    const Float pow2GMinus1 = Multiply(a, Polynomial(kExpCoefficients, a));
    if (j == 0) {
        return wide::ToExtended(pow2GMinus1);
    }
    const Float pow2AMinus1 = kPow2Table[x.Negative ? kPow2Steps - j : kPow2Steps + j];
    return wide::ToExtended(Add(pow2AMinus1, Add(pow2GMinus1, Multiply(pow2AMinus1, pow2GMinus1))));
}

} // namespace graph2d::soft
