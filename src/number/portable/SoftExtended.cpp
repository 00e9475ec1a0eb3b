#include "number/portable/SoftExtended.h"

#include "number/BitCast.h"
#include "number/portable/SoftExtendedParts.h"

#include <bit>
#include <cmath>
#include <limits>
#include <utility>

namespace graph2d {

using namespace soft_detail;

namespace {

// Two operands of the same sign: |a| + |b| with a's sign.
SoftExtended AddParts(Parts a, Parts b) {
    if (a.Exponent < b.Exponent)
        std::swap(a, b);
    const Wide addend =
        a.Exponent == b.Exponent
            ? Wide{b.Sig, 0}
            : ShiftRightJam(b.Sig, 0, static_cast<std::uint32_t>(a.Exponent - b.Exponent));
    std::uint64_t sum = a.Sig + addend.Hi;
    std::uint64_t extra = addend.Lo;
    if (sum < a.Sig) {
        // The carry out of the top: one step right, the lost bit kept sticky.
        extra = (sum << 63) | (extra >> 1) | (extra & 1);
        sum = (sum >> 1) | SoftExtended::kIntegerBit;
        ++a.Exponent;
    }
    return RoundPack(a.Negative, a.Exponent, sum, extra);
}

// Two operands of opposite signs: |a| - |b| with the sign of the larger.
SoftExtended SubtractParts(Parts a, Parts b) {
    if (a.Exponent < b.Exponent || (a.Exponent == b.Exponent && a.Sig < b.Sig)) {
        std::swap(a, b);
    }
    if (a.Exponent == b.Exponent) {
        // Equal magnitudes cancel to +0 when rounding to nearest.
        if (a.Sig == b.Sig)
            return Zero(false);
        return NormalizeRoundPack(a.Negative, a.Exponent, a.Sig - b.Sig, 0);
    }
    // With b at least one step smaller the difference loses at most one bit at
    // the top beyond the first step, so 64 extra bits with a sticky bit decide
    // the rounding exactly.
    const Wide subtrahend =
        ShiftRightJam(b.Sig, 0, static_cast<std::uint32_t>(a.Exponent - b.Exponent));
    const std::uint64_t lo = 0 - subtrahend.Lo;
    const std::uint64_t hi = a.Sig - subtrahend.Hi - (subtrahend.Lo != 0);
    return NormalizeRoundPack(a.Negative, a.Exponent, hi, lo);
}

SoftExtended AddSigned(SoftExtended a, SoftExtended b) {
    if (IsPlainNormal(a) && IsPlainNormal(b)) [[likely]] {
        if (a.Negative() == b.Negative())
            return AddParts(Split(a), Split(b));
        return SubtractParts(Split(a), Split(b));
    }
    if (const auto nonNumber = NonNumber(a, b))
        return *nonNumber;
    const Kind ka = Classify(a), kb = Classify(b);
    if (ka == Kind::Infinity) {
        // inf - inf has no value.
        return kb == Kind::Infinity && a.Negative() != b.Negative() ? kDefaultNaN : a;
    }
    if (kb == Kind::Infinity)
        return b;
    if (ka == Kind::Zero) {
        // Zeros of opposite signs add to +0 when rounding to nearest.
        if (kb == Kind::Zero)
            return Zero(a.Negative() && b.Negative());
        return b;
    }
    if (kb == Kind::Zero)
        return a;
    if (a.Negative() == b.Negative())
        return AddParts(Normalize(a), Normalize(b));
    return SubtractParts(Normalize(a), Normalize(b));
}

// The product or quotient of finite nonzero operands as one exact step.
SoftExtended MultiplyParts(Parts a, Parts b) {
    Wide product = MultiplyWide(a.Sig, b.Sig);
    std::int32_t exponent = a.Exponent + b.Exponent - kBias;
    // The product of two significands in [2^63, 2^64) lies in [2^126, 2^128).
    if ((product.Hi >> 63) != 0) {
        ++exponent;
    } else {
        product.Hi = (product.Hi << 1) | (product.Lo >> 63);
        product.Lo <<= 1;
    }
    return RoundPack(a.Negative != b.Negative, exponent, product.Hi, product.Lo);
}

SoftExtended DivideParts(Parts a, Parts b) {
    const SignificandQuotient q = DivideSignificands(a.Sig, b.Sig);
    return RoundPack(a.Negative != b.Negative, a.Exponent - b.Exponent + kBias + q.Step, q.Sig,
                     q.Extra);
}

// A root significand with the bits below it as round/sticky bits.
struct Root {
    std::uint64_t Sig;
    std::uint64_t Extra;
};

// 128-bit two's complement arithmetic for the root's remainder.
constexpr Wide Plus(Wide a, Wide b) {
    const std::uint64_t lo = a.Lo + b.Lo;
    return {a.Hi + b.Hi + (lo < a.Lo), lo};
}
constexpr Wide Minus(Wide a, Wide b) {
    return {a.Hi - b.Hi - (a.Lo < b.Lo), a.Lo - b.Lo};
}
constexpr bool IsNegative(Wide a) {
    return (a.Hi >> 63) != 0;
}
constexpr bool Below(Wide a, Wide b) {
    return a.Hi < b.Hi || (a.Hi == b.Hi && a.Lo < b.Lo);
}

// The square root of n = (hi:lo) in [2^126, 2^128): r = floor(sqrt(n)) in
// [2^63, 2^64) and the verdict of the remainder n - r^2 as round/sticky bits.
// A double root is within 2^12 of r; one Newton step r + (n - r^2) / 2r, in
// doubles since the correction is small, comes within a step or two, and the
// exact remainder settles the last ones.
Root SquareRoot(std::uint64_t hi, std::uint64_t lo) {
    // hi alone (at least 2^62) fixes the root to 2^-52; the conversions go
    // through signed integers, which every processor converts in one step.
    const double rootOfHi = std::sqrt(static_cast<double>(static_cast<std::int64_t>(hi >> 1)) * 2);
    const double scaled = rootOfHi * 0x1p31; // half the root of n
    // 1 / 2r, divided while the integers below take r's square.
    const double halfReciprocal = 0x1p-33 / rootOfHi;
    std::uint64_t r = scaled >= 0x1p63
                          ? ~std::uint64_t{0}
                          : static_cast<std::uint64_t>(static_cast<std::int64_t>(scaled)) << 1;
    const Wide n{hi, lo};
    Wide rest = Minus(n, MultiplyWide(r, r));
    // |rest| < 2^78; the step rest / 2r, below 2^13, comes out of doubles
    // within 2^-38, so r + step rounded down is the floor of the root but for
    // a root that close to a whole number, which the remainder settles below.
    const double restValue = static_cast<double>(static_cast<std::int64_t>(rest.Hi)) * 0x1p64 +
                             static_cast<double>(static_cast<std::int64_t>(rest.Lo >> 11)) * 0x1p11;
    const double step = restValue * halfReciprocal;
    auto whole = static_cast<std::int64_t>(step);
    whole -= step < static_cast<double>(whole) ? 1 : 0; // rounded down
    const std::uint64_t stepped = r + static_cast<std::uint64_t>(whole);
    r = whole > 0 && stepped < r ? ~std::uint64_t{0} : stepped;
    rest = Minus(n, MultiplyWide(r, r));
    // (r - 1)^2 = r^2 - 2r + 1 and (r + 1)^2 = r^2 + 2r + 1.
    const auto twice = [](std::uint64_t v) { return Wide{v >> 63, v << 1}; };
    while (IsNegative(rest)) {
        rest = Minus(Plus(rest, twice(r)), Wide{0, 1});
        --r;
    }
    while (!Below(rest, Plus(twice(r), Wide{0, 1}))) {
        rest = Minus(rest, Plus(twice(r), Wide{0, 1}));
        ++r;
    }
    // rest <= 2r; the next bit is 1 when n >= (r + 1/2)^2 = r^2 + r + 1/4, that
    // is when rest > r. A root of an integer is never exactly a half.
    const bool roundBit = rest.Hi != 0 || rest.Lo > r;
    const bool sticky = rest.Hi != 0 || rest.Lo != 0;
    return {r, (roundBit ? kHalf : 0) | static_cast<std::uint64_t>(sticky)};
}

// The root of a finite positive operand.
SoftExtended RootOf(Parts p) {
    // v = sig * 2^(e - 63) with e unbiased; an even power of two comes out of
    // the root whole: sig * 2^63 or sig * 2^64, in [2^126, 2^128), has a root in [2^63, 2^64).
    const std::int32_t e = p.Exponent - kBias;
    const bool odd = (e & 1) != 0;
    const Root root = odd ? SquareRoot(p.Sig, 0) : SquareRoot(p.Sig >> 1, p.Sig << 63);
    // root = sqrt(sig * 2^(63 + odd)); v's root = root * 2^((e - 126 - odd) / 2).
    const std::int32_t half = (e - 126 - (odd ? 1 : 0)) / 2;
    return RoundPack(false, half + 63 + kBias, root.Sig, root.Extra);
}

enum class WholeRounding { NearestEven, TowardZero, Down, Up };

SoftExtended RoundWhole(SoftExtended v, WholeRounding mode) {
    switch (Classify(v)) {
    case Kind::Invalid:
        return kDefaultNaN;
    case Kind::NaN:
        return Quiet(v);
    case Kind::Infinity:
    case Kind::Zero:
        return v;
    case Kind::Finite:
        break;
    }
    const std::int32_t e = v.BiasedExponent() - kBias;
    if (e >= 63)
        return v; // no fraction bits
    const std::uint64_t sig = v.Significand();
    // The whole part and the fraction with its half bit on top; below a half
    // any nonzero fraction will do.
    std::uint64_t whole = 0, fraction = 1;
    if (e >= 0) {
        whole = sig >> (63 - e);
        fraction = sig << (e + 1);
    } else if (e == -1) {
        fraction = sig;
    }
    bool up = false;
    switch (mode) {
    case WholeRounding::NearestEven:
        up = RoundsUp(whole, fraction);
        break;
    case WholeRounding::TowardZero:
        break;
    case WholeRounding::Down:
        up = v.Negative() && fraction != 0;
        break;
    case WholeRounding::Up:
        up = !v.Negative() && fraction != 0;
        break;
    }
    whole += up;
    if (whole == 0)
        return Zero(v.Negative());
    return NormalizeRoundPack(v.Negative(), kBias + 63, whole, 0);
}

} // namespace

SoftExtended::SoftExtended(std::int32_t v) : SoftExtended(static_cast<std::int64_t>(v)) {}

SoftExtended::SoftExtended(std::int64_t v) {
    const bool negative = v < 0;
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    if (magnitude == 0)
        return;
    const int shift = std::countl_zero(magnitude);
    *this = FromBits(static_cast<std::uint16_t>((negative ? 0x8000 : 0) | (kBias + 63 - shift)),
                     magnitude << shift);
}

double SoftExtended::UnusualToDouble(SoftExtended v) {
    if (IsPlainNormal(v))
        return BitCast<double>(
            RoundPackDouble(v.Negative(), v.BiasedExponent(), v.significand_, 0));
    const std::uint64_t sign = v.Negative() ? 0x8000000000000000u : 0;
    switch (Classify(v)) {
    case Kind::Invalid:
        return BitCast<double>(0xFFF8000000000000u);
    case Kind::NaN:
        // The top fraction bits, the quiet bit set.
        return BitCast<double>(sign | 0x7FF8000000000000u |
                               ((v.significand_ >> 11) & 0xFFFFFFFFFFFFFu));
    case Kind::Infinity:
        return BitCast<double>(sign | 0x7FF0000000000000u);
    case Kind::Zero:
        return BitCast<double>(sign);
    case Kind::Finite:
        break;
    }
    const Parts p = Normalize(v);
    return BitCast<double>(RoundPackDouble(p.Negative, p.Exponent, p.Sig, 0));
}

std::int64_t SoftExtended::UnusualToInteger(SoftExtended v) {
    // Beyond the range (or a NaN) the processor stores its "integer indefinite".
    constexpr std::int64_t kIndefinite = std::numeric_limits<std::int64_t>::min();
    const Kind kind = Classify(v);
    if (kind == Kind::Zero)
        return 0;
    if (kind != Kind::Finite)
        return kIndefinite;
    const std::int32_t e = v.BiasedExponent() - kBias;
    if (e < 0)
        return 0;
    if (e > 63)
        return kIndefinite;
    const std::uint64_t magnitude = v.significand_ >> (63 - e);
    if (v.Negative())
        return magnitude <= kIntegerBit ? static_cast<std::int64_t>(0 - magnitude) : kIndefinite;
    return magnitude < kIntegerBit ? static_cast<std::int64_t>(magnitude) : kIndefinite;
}

SoftExtended SoftExtended::AddMagnitudes(SoftExtended a, SoftExtended b) {
    return AddParts(Split(a), Split(b));
}

SoftExtended SoftExtended::SubtractMagnitudes(SoftExtended a, SoftExtended b) {
    return SubtractParts(Split(a), Split(b));
}

SoftExtended SoftExtended::Add(SoftExtended a, SoftExtended b) {
    return AddSigned(a, b);
}

SoftExtended SoftExtended::Subtract(SoftExtended a, SoftExtended b) {
    // A NaN subtrahend keeps its sign, as the processor gives it back.
    return AddSigned(a, IsPlainNormal(b) || Classify(b) != Kind::NaN ? -b : b);
}

SoftExtended SoftExtended::Multiply(SoftExtended a, SoftExtended b) {
    if (IsPlainNormal(a) && IsPlainNormal(b))
        return MultiplyParts(Split(a), Split(b));
    if (const auto nonNumber = NonNumber(a, b))
        return *nonNumber;
    const Kind ka = Classify(a), kb = Classify(b);
    const bool negative = a.Negative() != b.Negative();
    if (ka == Kind::Infinity || kb == Kind::Infinity) {
        // 0 * inf has no value.
        return ka == Kind::Zero || kb == Kind::Zero ? kDefaultNaN : Infinity(negative);
    }
    if (ka == Kind::Zero || kb == Kind::Zero)
        return Zero(negative);
    return MultiplyParts(Normalize(a), Normalize(b));
}

SoftExtended operator/(SoftExtended a, SoftExtended b) {
    if (IsPlainNormal(a) && IsPlainNormal(b)) [[likely]]
        return DivideParts(Split(a), Split(b));
    if (const auto nonNumber = NonNumber(a, b))
        return *nonNumber;
    const Kind ka = Classify(a), kb = Classify(b);
    const bool negative = a.Negative() != b.Negative();
    if (ka == Kind::Infinity)
        return kb == Kind::Infinity ? kDefaultNaN : Infinity(negative);
    if (kb == Kind::Infinity)
        return Zero(negative);
    if (kb == Kind::Zero)
        return ka == Kind::Zero ? kDefaultNaN : Infinity(negative);
    if (ka == Kind::Zero)
        return Zero(negative);
    return DivideParts(Normalize(a), Normalize(b));
}

std::partial_ordering SoftExtended::Compare(SoftExtended a, SoftExtended b) {
    const Kind ka = Classify(a), kb = Classify(b);
    if (ka == Kind::NaN || ka == Kind::Invalid || kb == Kind::NaN || kb == Kind::Invalid)
        return std::partial_ordering::unordered;
    if (ka == Kind::Zero && kb == Kind::Zero)
        return std::partial_ordering::equivalent;
    if (a.Negative() != b.Negative())
        return a.Negative() ? std::partial_ordering::less : std::partial_ordering::greater;
    // Canonical encodings order as (exponent, significand) by magnitude.
    const auto magnitude = [](SoftExtended v) { return Wide{v.BiasedExponent(), v.Significand()}; };
    const Wide ma = magnitude(a), mb = magnitude(b);
    if (ma.Hi == mb.Hi && ma.Lo == mb.Lo)
        return std::partial_ordering::equivalent;
    return Below(ma, mb) != a.Negative() ? std::partial_ordering::less
                                         : std::partial_ordering::greater;
}

namespace soft {

SoftExtended Sqrt(SoftExtended v) {
    if (IsPlainNormal(v) && !v.Negative()) [[likely]]
        return RootOf(Split(v));
    const Kind kind = Classify(v);
    if (kind == Kind::NaN)
        return Quiet(v);
    if (kind == Kind::Zero)
        return v; // the root of -0 is -0
    if (kind == Kind::Invalid || v.Negative())
        return kDefaultNaN;
    if (kind == Kind::Infinity)
        return v;
    return RootOf(Normalize(v));
}

SoftExtended RoundToWholeOfAny(SoftExtended v) {
    return RoundWhole(v, WholeRounding::NearestEven);
}

SoftExtended Trunc(SoftExtended v) {
    return RoundWhole(v, WholeRounding::TowardZero);
}

SoftExtended Floor(SoftExtended v) {
    return RoundWhole(v, WholeRounding::Down);
}

SoftExtended Ceil(SoftExtended v) {
    return RoundWhole(v, WholeRounding::Up);
}

SoftExtended Scale(SoftExtended v, SoftExtended k) {
    if (const auto nonNumber = NonNumber(v, k))
        return *nonNumber;
    const Kind kv = Classify(v), kk = Classify(k);
    if (kk == Kind::Infinity) {
        // 0 * 2^inf and inf * 2^-inf have no value; otherwise the infinite
        // power takes a finite value to an infinity or a zero.
        if (kv == Kind::Zero)
            return k.Negative() ? v : kDefaultNaN;
        if (kv == Kind::Infinity)
            return k.Negative() ? kDefaultNaN : v;
        return k.Negative() ? Zero(v.Negative()) : Infinity(v.Negative());
    }
    if (kv != Kind::Finite)
        return v;
    // Any power beyond +-2^17 overflows or underflows every finite value alike.
    constexpr std::int32_t kLimit = 1 << 17;
    std::int32_t power = 0;
    if (kk == Kind::Finite) {
        const std::int32_t e = k.BiasedExponent() - kBias;
        if (e >= 17)
            power = kLimit;
        else if (e >= 0)
            power = static_cast<std::int32_t>(k.Significand() >> (63 - e));
        if (k.Negative())
            power = -power;
    }
    const Parts p = Normalize(v);
    return RoundPack(p.Negative, p.Exponent + power, p.Sig, 0);
}

} // namespace soft

} // namespace graph2d
