// The software extended number against the x87 itself: every operation on a
// million operands per run (random encodings and the edge classes), bit for bit.
// The reference is long double with the default control word (64-bit
// precision, round to nearest), so this runs on x86-64 only.

#if defined(__x86_64__)

#include "number/portable/ExtendedPortable.h"
#include "number/portable/SoftExtended.h"
#include "number/x87/ExtendedX87.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <ranges>

#include <string>
#include <vector>

using graph2d::SoftExtended;

namespace {

#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__)
// The counts are per operation, so the four binary operations alone make four million comparisons.
constexpr int kCount = 1'000'000;
constexpr int kDecimalCount = 100'000;
#else
constexpr int kCount = 100'000; // unoptimised and instrumented: a tenth
constexpr int kDecimalCount = 10'000;
#endif

constexpr int kBias = SoftExtended::kExponentBias;
constexpr std::uint64_t kTop = SoftExtended::kIntegerBit;

// Values cross between the two number types as raw encodings, so no arithmetic conversion can
// round them on the way.
long double ToHardware(SoftExtended v) {
    return graph2d::x87::FromBits(graph2d::portable::ToBits(v));
}

SoftExtended FromHardware(long double v) {
    return graph2d::portable::FromBits(graph2d::x87::ToBits(v));
}

// Compares encodings instead of using ==, which would call two identical NaNs different and zeros
// of opposite sign equal.
bool SameBits(SoftExtended a, SoftExtended b) {
    return a.SignExponent() == b.SignExponent() && a.Significand() == b.Significand();
}

std::string Bits(SoftExtended v) {
    std::array<char, 40> text{};
    std::snprintf(text.data(), text.size(), "%04x:%016llx", v.SignExponent(),
                  static_cast<unsigned long long>(v.Significand()));
    return text.data();
}

using Rng = std::mt19937_64;

// Both ends are included, so Uniform(rng, 0, 3) has four outcomes.
int Uniform(Rng& rng, int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(rng);
}

// The canonical encoding: the integer bit set exactly when the exponent is not 0.
SoftExtended Canonical(bool negative, int exponent, std::uint64_t sig) {
    // Callers may pass exponents outside the 15-bit field; they end at 0 or 0x7FFF and cannot
    // spill into the sign bit.
    exponent = std::clamp(exponent, 0, 0x7FFF);
    // Exponent 0 with a zero significand gives a zero, and 0x7FFF with a zero significand gives an
    // infinity, because the integer bit is added here. Pseudo-denormals and unnormals cannot come
    // out, so tests that want them must call FromBits directly.
    sig = exponent == 0 ? sig & ~kTop : sig | kTop;
    return SoftExtended::FromBits(static_cast<std::uint16_t>((negative ? 0x8000 : 0) | exponent),
                                  sig);
}

// A significand with only its top `bits` bits random: exact sums, products and
// quotients, and ties one bit further down.
std::uint64_t ShortSignificand(Rng& rng, int bits) {
    // For bits = 1 the mask is ~0x7FFF..., which keeps the top bit alone. The full width is
    // handled apart because shifting a 64-bit value by 64 is undefined.
    return bits >= 64 ? rng() : rng() & ~(~std::uint64_t{0} >> bits);
}

std::uint64_t AnySignificand(Rng& rng) {
    // Draws 4 and 5 both reach the default, so a third of the significands are fully random.
    switch (Uniform(rng, 0, 5)) {
    case 0:
        // A power of two, where the spacing of neighbouring values changes.
        return kTop;
    case 1:
        // All ones: rounding up carries through the whole significand into the exponent.
        return ~std::uint64_t{0};
    case 2:
        return kTop | Uniform(rng, 1, 3);
    case 3:
        return ShortSignificand(rng, Uniform(rng, 1, 64));
    default:
        return rng();
    }
}

// Any operand: random encodings, and the edge classes (zeros, subnormals, the
// smallest and largest exponents, infinities, NaNs).
SoftExtended AnyOperand(Rng& rng) {
    const bool negative = rng() & 1;
    // Zero is listed twice to draw subnormals and zeros more often. Around kBias + 63 the last
    // significand bit is worth 1, so the entries from kBias + 62 to kBias + 64 straddle the point
    // where fractions disappear.
    static constexpr std::array kEdgeExponents{
        0,      0,         1,     2,         63,         64,         0x7FFD,    0x7FFE,
        0x7FFF, kBias - 1, kBias, kBias + 1, kBias + 62, kBias + 63, kBias + 64};
    switch (Uniform(rng, 0, 3)) {
    case 0:
        return Canonical(negative, static_cast<int>(rng() & 0x7FFF), rng());
    case 1:
        // One time in five the significand is 0, which turns exponent 0 into a zero, 0x7FFF into
        // an infinity and the others into powers of two.
        return Canonical(negative,
                         kEdgeExponents.at(static_cast<std::size_t>(
                             Uniform(rng, 0, static_cast<int>(kEdgeExponents.size()) - 1))),
                         Uniform(rng, 0, 4) == 0 ? 0 : AnySignificand(rng));
    default:
        // Half of the draws come here and stay finite, so that infinities and NaNs do not crowd
        // out ordinary arithmetic.
        return Canonical(negative, Uniform(rng, 0, 0x7FFE), AnySignificand(rng));
    }
}

// A second operand whose exponent is placed against the first's: close to it
// (cancellation, ties in sums), or so that a product or quotient lands near
// the subnormal range or the overflow.
SoftExtended PartnerOperand(Rng& rng, SoftExtended a) {
    const int ea = a.BiasedExponent();
    // 70 is more than the 64 bits of a significand, so results range from fully representable to
    // shifted out altogether.
    const int delta = Uniform(rng, -70, 70);
    static constexpr int kMaxFinite = 0x7FFE;
    int eb = 0;
    switch (Uniform(rng, 0, 6)) {
    case 0:
        return AnyOperand(rng);
    case 6: // the same encoding, or its negation: x - x, NaNs with equal significands
        // The sign is flipped in half of the cases, which gives both x - x and x + -x exact
        // cancellations.
        return SoftExtended::FromBits(a.SignExponent() ^ (rng() & 0x8000), a.Significand());
    case 1:
        // The product's biased exponent is about ea + eb - kBias, which is delta here, so it falls
        // on both sides of 0.
        eb = kBias - ea + delta; // a * b near 2^-16382
        break;
    case 2:
        // Here ea + eb - kBias is 0x7FFE + delta, around the largest finite exponent.
        eb = kMaxFinite + kBias - ea + delta; // a * b near the overflow
        break;
    case 3:
        // The quotient's biased exponent is about ea - eb + kBias, here -delta.
        eb = ea + kBias + delta; // a / b near 2^-16382
        break;
    case 4:
        // Here ea - eb + kBias is 2 * kBias - delta, and 2 * 0x3FFF is 0x7FFE, the largest finite
        // exponent.
        eb = ea - kBias + delta; // a / b near the overflow
        break;
    default:
        // Half of the time the exponents differ by at most 3. Otherwise the gap is multiplied and
        // can reach 210, where the smaller operand lies wholly below the larger one's last bit.
        eb = ea + Uniform(rng, -3, 3) * (Uniform(rng, 0, 1) ? 1 : Uniform(rng, 1, 70));
        break;
    }
    std::uint64_t sig = AnySignificand(rng);
    // A shift of 63 changes at most the last bit and a shift of 1 can change 63 bits, so with
    // equal exponents a subtraction cancels anything from a few leading bits to nearly the whole
    // significand.
    if (Uniform(rng, 0, 3) == 0) // nearly equal magnitudes
        sig = a.Significand() ^ (rng() >> Uniform(rng, 1, 63));
    // The exponent stops at the largest finite one, so partners made here are finite; infinities
    // and NaNs arrive through cases 0 and 6.
    return Canonical(rng() & 1, std::clamp(eb, 0, kMaxFinite), sig);
}

// Counts the comparisons and reports the first mismatches with their operands.
class Tally {
  public:
    // Keeps the pointer without copying the text, so the name must outlive the tally.
    explicit Tally(const char* name) : name_(name) {}
    // The total is printed when the tally goes out of scope. Copying is deleted below because each
    // copy would print a line of its own.
    ~Tally() { std::printf("[ soft-x87 ] %-14s %d compared\n", name_, compared_); }
    Tally(const Tally&) = delete;
    Tally& operator=(const Tally&) = delete;

    // Takes a callable instead of a text so that the description is built just for the first ten
    // mismatches; formatting millions of matching operands would dominate the run. Later
    // mismatches are counted but not reported.
    template <typename Describe> void Check(bool same, Describe describe) {
        ++compared_;
        if (!same && ++mismatches_ <= 10)
            ADD_FAILURE() << name_ << ": " << describe();
    }

  private:
    const char* name_;
    int compared_ = 0;
    int mismatches_ = 0;
};

// One row per operation, pairing both implementations as plain function pointers; lambdas placed
// here must therefore capture nothing.
struct BinaryOperation {
    const char* Name;
    SoftExtended (*Soft)(SoftExtended, SoftExtended);
    long double (*Hardware)(long double, long double);
    // GoogleTest finds this by argument-dependent lookup and shows the name instead of the bytes
    // of the struct.
    friend void PrintTo(const BinaryOperation& op, std::ostream* out) { *out << op.Name; }
};

class BinaryArithmetic : public testing::TestWithParam<BinaryOperation> {};

TEST_P(BinaryArithmetic, MatchesTheX87BitForBit) {
    const BinaryOperation& op = GetParam();
    // A fixed seed lets a mismatch be reproduced by running the test again. Adding or removing a
    // draw changes the operands that follow it.
    Rng rng(20261216);
    Tally tally(op.Name);
    for (int i = 0; i < kCount; ++i) {
        SoftExtended a = AnyOperand(rng);
        SoftExtended b = PartnerOperand(rng, a);
        // The partner is built from the first operand, so swapping lets the constructed one stand
        // on either side; this matters for subtraction and division, which are not symmetric.
        if (rng() & 1)
            std::swap(a, b);
        const SoftExtended soft = op.Soft(a, b);
        const SoftExtended hardware = FromHardware(op.Hardware(ToHardware(a), ToHardware(b)));
        // Capturing by reference is enough because Check calls the lambda before it returns, while
        // the operands are alive.
        tally.Check(SameBits(soft, hardware), [&] {
            return Bits(a) + " , " + Bits(b) + " -> soft " + Bits(soft) + " x87 " + Bits(hardware);
        });
    }
}

INSTANTIATE_TEST_SUITE_P(
    X87, BinaryArithmetic,
    testing::Values(BinaryOperation{"Add", [](SoftExtended a, SoftExtended b) { return a + b; },
                                    [](long double a, long double b) { return a + b; }},
                    BinaryOperation{"Subtract",
                                    [](SoftExtended a, SoftExtended b) { return a - b; },
                                    [](long double a, long double b) { return a - b; }},
                    BinaryOperation{"Multiply",
                                    [](SoftExtended a, SoftExtended b) { return a * b; },
                                    [](long double a, long double b) { return a * b; }},
                    BinaryOperation{"Divide", [](SoftExtended a, SoftExtended b) { return a / b; },
                                    [](long double a, long double b) { return a / b; }}),
    [](const testing::TestParamInfo<BinaryOperation>& row) { return row.param.Name; });

struct UnaryOperation {
    const char* Name;
    SoftExtended (*Soft)(SoftExtended);
    long double (*Hardware)(long double);
    friend void PrintTo(const UnaryOperation& op, std::ostream* out) { *out << op.Name; }
};

class UnaryArithmetic : public testing::TestWithParam<UnaryOperation> {};

// Operands for the roundings to whole numbers: fractions at every bit
// position, exact halves among them.
SoftExtended FractionalOperand(Rng& rng) {
    // The exponents run from values of at least 1/8, which may round to 0 or 1, up to 2^63 and
    // beyond, where no fraction bits are left.
    const int e = Uniform(rng, -3, 64);
    std::uint64_t sig = rng();
    // Outside 0 to 62 the steps below do not apply: at e = 63 the last bit is already worth 1, and
    // at e = -1 the bit worth 1/2 is the integer bit itself.
    if (e >= 0 && e < 63 && (rng() & 1)) {
        // An exact half: the bit worth 1/2 set, the ones below it clear.
        const int half = 62 - e;
        // For e = 0, half is 62: the low 63 bits are cleared and bit 62 is set, which gives 1.5
        // once Canonical adds the integer bit. The bits above half stay random, so ties occur next
        // to both even and odd whole numbers.
        sig = (sig & ~((std::uint64_t{1} << (half + 1)) - 1)) | (std::uint64_t{1} << half);
    }
    return Canonical(rng() & 1, kBias + e, sig);
}

TEST_P(UnaryArithmetic, MatchesTheX87BitForBit) {
    const UnaryOperation& op = GetParam();
    Rng rng(20261217);
    Tally tally(op.Name);
    for (int i = 0; i < kCount; ++i) {
        // Alternates the two sources, since few random exponents fall in the narrow band where a
        // value has both a whole part and a fraction.
        const SoftExtended a = (i & 1) ? AnyOperand(rng) : FractionalOperand(rng);
        const SoftExtended soft = op.Soft(a);
        const SoftExtended hardware = FromHardware(op.Hardware(ToHardware(a)));
        tally.Check(SameBits(soft, hardware),
                    [&] { return Bits(a) + " -> soft " + Bits(soft) + " x87 " + Bits(hardware); });
    }
}

INSTANTIATE_TEST_SUITE_P(
    X87, UnaryArithmetic,
    testing::Values(
        UnaryOperation{"Sqrt", graph2d::soft::Sqrt, graph2d::x87::Sqrt},
        UnaryOperation{"RoundToWhole", graph2d::soft::RoundToWhole, graph2d::x87::RoundToWhole},
        UnaryOperation{"Trunc", graph2d::soft::Trunc, [](long double v) { return std::trunc(v); }},
        UnaryOperation{"Floor", graph2d::soft::Floor, [](long double v) { return std::floor(v); }},
        UnaryOperation{"Ceil", graph2d::soft::Ceil, [](long double v) { return std::ceil(v); }}),
    [](const testing::TestParamInfo<UnaryOperation>& row) { return row.param.Name; });

// The transcendental instructions on what is not a plain number: NaNs (quiet
// and signalling, equal significands of both signs), the encodings the x87
// rejects as invalid, infinities, zeros and a pseudo-denormal, every pair.
TEST(SoftExtendedX87, TranscendentalsOnNonNumbersMatch) {
    // Built with FromBits because Canonical would repair the invalid encodings. The plain 1 and
    // -0.5 give the two-argument functions ordinary partners for the special values.
    const std::array operands{
        SoftExtended::FromBits(0x7FFF, 0xC000000000000001u), // quiet NaN
        SoftExtended::FromBits(0xFFFF, 0xC000000000000001u), // the same, negative
        SoftExtended::FromBits(0x7FFF, 0xE000000000000000u), // a larger quiet NaN
        SoftExtended::FromBits(0xFFFF, 0x8000000000000001u), // signalling NaN
        SoftExtended::FromBits(0x7FFF, 0x8FFFFFFFFFFFFFFFu), // a larger signalling NaN
        SoftExtended::FromBits(0x7FFF, 0x4000000000000001u), // pseudo-NaN
        SoftExtended::FromBits(0xFFFF, 0x0000000000000000u), // pseudo-infinity
        SoftExtended::FromBits(0x3FFF, 0x4000000000000000u), // unnormal
        SoftExtended::FromBits(0x0000, 0x8000000000000000u), // pseudo-denormal
        SoftExtended::FromBits(0x7FFF, kTop),                // infinity
        SoftExtended::FromBits(0xFFFF, kTop),
        SoftExtended::FromBits(0x0000, 0), // zeros
        SoftExtended::FromBits(0x8000, 0),
        SoftExtended::FromBits(0x3FFF, kTop), // 1
        SoftExtended::FromBits(0xBFFE, kTop), // -0.5
    };
    Tally tally("Transcendental");
    // Shared by the five functions; the operand text is passed in because the number of operands
    // differs.
    const auto check = [&](const char* name, SoftExtended soft, long double hardware,
                           const std::string& given) {
        tally.Check(SameBits(soft, FromHardware(hardware)), [&] {
            return std::string(name) + "(" + given + ") -> soft " + Bits(soft) + " x87 " +
                   Bits(FromHardware(hardware));
        });
    };
    for (const SoftExtended a : operands) {
        const long double x = ToHardware(a);
        check("Sin", graph2d::soft::Sin(a), graph2d::x87::Sin(x), Bits(a));
        check("Cos", graph2d::soft::Cos(a), graph2d::x87::Cos(x), Bits(a));
        check("Pow2Minus1", graph2d::soft::Pow2Minus1(a), graph2d::x87::Pow2Minus1(x), Bits(a));
        // Runs over ordered pairs, each operand with itself included, so a NaN is tried in both
        // positions and against NaNs with equal, smaller and larger significands.
        for (const SoftExtended b : operands) {
            const long double y = ToHardware(b);
            const std::string both = Bits(a) + ", " + Bits(b);
            check("ArcTan2", graph2d::soft::ArcTan2(a, b), graph2d::x87::ArcTan2(x, y), both);
            check("YLog2X", graph2d::soft::YLog2X(a, b), graph2d::x87::YLog2X(x, y), both);
        }
    }
}

TEST(SoftExtendedX87, ScaleMatches) {
    Rng rng(20261218);
    Tally tally("Scale");
    for (int i = 0; i < kCount; ++i) {
        const SoftExtended v = AnyOperand(rng);
        SoftExtended k;
        switch (Uniform(rng, 0, 3)) {
        case 0:
            // From the smallest subnormal, 2^-16445, to the overflow at 2^16384 is a span of
            // 32829, so powers up to 70000 can push any finite non-zero value past either end.
            k = SoftExtended(static_cast<std::int32_t>(Uniform(rng, -70000, 70000)));
            break;
        case 1: // fractions, truncated toward zero
            k = SoftExtended(std::uniform_real_distribution<double>(-70000, 70000)(rng));
            break;
        case 2:
            // Small powers test the truncation itself: between -1 and 1 the power becomes 0 and a
            // finite value must come back unchanged.
            k = SoftExtended(std::uniform_real_distribution<double>(-3, 3)(rng));
            break;
        default:
            // The power can also be an infinity, a NaN or a huge number here.
            k = AnyOperand(rng);
            break;
        }
        const SoftExtended soft = graph2d::soft::Scale(v, k);
        const SoftExtended hardware =
            FromHardware(graph2d::x87::Scale(ToHardware(v), ToHardware(k)));
        tally.Check(SameBits(soft, hardware), [&] {
            return Bits(v) + " * 2^" + Bits(k) + " -> soft " + Bits(soft) + " x87 " +
                   Bits(hardware);
        });
    }
}

TEST(SoftExtendedX87, ComparisonsMatch) {
    Rng rng(20261219);
    Tally tally("Compare");
    for (int i = 0; i < kCount; ++i) {
        SoftExtended a = AnyOperand(rng);
        // Equal operands are rare among random partners, so a quarter of the rounds compare a
        // value with itself, NaNs included.
        SoftExtended b = Uniform(rng, 0, 3) == 0 ? a : PartnerOperand(rng, a);
        if (Uniform(rng, 0, 7) == 0) // zeros of both signs
            b = SoftExtended::FromBits(a.SignExponent() ^ 0x8000, a.Significand());
        const long double x = ToHardware(a), y = ToHardware(b);
        // Packs the six answers into one number to check them together: less gives 1 + 2 + 8 = 11,
        // equal 2 + 4 + 32 = 38, greater 8 + 16 + 32 = 56, and unordered 8, as != alone holds.
        const int soft =
            (a < b) | (a <= b) << 1 | (a == b) << 2 | (a != b) << 3 | (a > b) << 4 | (a >= b) << 5;
        const int hardware =
            (x < y) | (x <= y) << 1 | (x == y) << 2 | (x != y) << 3 | (x > y) << 4 | (x >= y) << 5;
        tally.Check(soft == hardware, [&] {
            return Bits(a) + " ? " + Bits(b) + " soft " + std::to_string(soft) + " x87 " +
                   std::to_string(hardware);
        });
    }
}

TEST(SoftExtendedX87, DoubleConversionsMatch) {
    Rng rng(20261220);
    {
        // The inner block ends this tally, so its total is printed before the second conversion
        // starts.
        Tally tally("FromDouble");
        for (int i = 0; i < kCount; ++i) {
            std::uint64_t bits = rng();
            // The mask 0x800F... keeps the sign and the 52 fraction bits and clears the exponent,
            // which makes a subnormal; the other mask leaves the pattern as drawn.
            if (i & 1) // subnormals, zeros, infinities, NaNs
                bits &= (Uniform(rng, 0, 1) ? 0x800FFFFFFFFFFFFFu : 0xFFFFFFFFFFFFFFFFu);
            const auto d = std::bit_cast<double>(bits);
            const SoftExtended soft(d);
            const SoftExtended hardware = FromHardware(static_cast<long double>(d));
            tally.Check(SameBits(soft, hardware), [&] {
                return std::to_string(bits) + " -> soft " + Bits(soft) + " x87 " + Bits(hardware);
            });
        }
    }
    Tally tally("ToDouble");
    for (int i = 0; i < kCount; ++i) {
        SoftExtended a = AnyOperand(rng);
        // Doubles overflow at 2^1024 and their smallest subnormal is 2^-1074, so exponents from
        // -1140 to 1030 pass both ends.
        if (i & 1) // around the double's range: its overflow, its subnormals
            a = Canonical(rng() & 1, kBias + Uniform(rng, -1140, 1030), AnySignificand(rng));
        // The doubles are compared as bit patterns so that NaN payloads and the sign of zero
        // count.
        const auto soft = std::bit_cast<std::uint64_t>(static_cast<double>(a));
        double stored = 0;
        graph2d::x87::StoreRounded(stored, ToHardware(a));
        const auto hardware = std::bit_cast<std::uint64_t>(stored);
        tally.Check(soft == hardware, [&] {
            return Bits(a) + " -> soft " + std::to_string(soft) + " x87 " +
                   std::to_string(hardware);
        });
    }
}

// Integers of every length and sign load exactly, as fild loads them.
template <typename Integer> void CheckFromInteger(Rng& rng, const char* name) {
    Tally tally(name);
    for (int i = 0; i < kCount; ++i) {
        // The shift varies the length of the number. A negative 64-bit value needs a shift of 0,
        // whereas the 32-bit cast keeps the low half, whose top bit is still random for shifts up
        // to 32.
        const auto v = static_cast<Integer>(rng() >> Uniform(rng, 0, 63));
        const SoftExtended soft(v);
        // The reference conversion is exact, because the 64-bit significand of long double holds
        // the magnitude of any 64-bit integer.
        tally.Check(SameBits(soft, FromHardware(static_cast<long double>(v))),
                    [&] { return std::to_string(v); });
    }
}

TEST(SoftExtendedX87, IntegerConversionsMatch) {
    Rng rng(20261221);
    CheckFromInteger<std::int32_t>(rng, "FromInt32");
    CheckFromInteger<std::int64_t>(rng, "FromInt64");
    Tally tally("ToInt64");
    for (int i = 0; i < kCount; ++i) {
        // Within the range: |v| < 2^63, and -2^63 itself.
        SoftExtended a = Canonical(rng() & 1, kBias + Uniform(rng, -3, 62), rng());
        // With exponent 63, -2^63 is the one value that still fits, and the random draw above
        // cannot produce it.
        if (i % 1000 == 0)
            a = SoftExtended::FromBits(0x8000 | (kBias + 63), kTop);
        const auto soft = static_cast<std::int64_t>(a);
        const auto hardware = static_cast<std::int64_t>(ToHardware(a));
        tally.Check(soft == hardware, [&] {
            return Bits(a) + " -> soft " + std::to_string(soft) + " x87 " +
                   std::to_string(hardware);
        });
    }
}

// Decimal texts: digits as base-10^9 limbs, enough to write a halfway point
// between two extended values exactly.
class DecimalDigits {
  public:
    // The limbs are stored least significant first, and zero has no limbs at all.
    explicit DecimalDigits(std::uint64_t v) {
        for (; v != 0; v /= 1'000'000'000)
            limbs_.push_back(static_cast<std::uint32_t>(v % 1'000'000'000));
    }
    void Multiply(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (auto& limb : limbs_) {
            carry += static_cast<std::uint64_t>(limb) * factor;
            limb = static_cast<std::uint32_t>(carry % 1'000'000'000);
            carry /= 1'000'000'000;
        }
        if (carry != 0)
            limbs_.push_back(static_cast<std::uint32_t>(carry));
    }
    void Add(std::uint32_t v) {
        std::uint64_t carry = v;
        // With no limbs the loop does nothing and v itself becomes the first limb, so a
        // significand of 0 in HalfwayText leads to the number 1.
        for (auto& limb : limbs_) {
            carry += limb;
            limb = static_cast<std::uint32_t>(carry % 1'000'000'000);
            carry /= 1'000'000'000;
        }
        if (carry != 0)
            limbs_.push_back(static_cast<std::uint32_t>(carry));
    }
    std::string Text() const {
        std::string text = std::to_string(limbs_.empty() ? 0 : limbs_.back());
        for (std::size_t i = limbs_.size() - 1; i-- > 0;) {
            std::array<char, 16> part{};
            // Lower limbs are padded to nine digits; without the padding the limbs 1 and 5 would
            // read 15 instead of 1000000005.
            std::snprintf(part.data(), part.size(), "%09u", limbs_[i]);
            text += part.data();
        }
        return text;
    }

  private:
    std::vector<std::uint32_t> limbs_;
};

// The exact decimal text of (2 * sig + 1) * 2^(power - 1), the point halfway
// above the extended value sig * 2^power (power < 0 gives a fraction).
std::string HalfwayText(std::uint64_t sig, int power) {
    DecimalDigits digits(sig);
    digits.Multiply(2);
    digits.Add(1);
    const int p = power - 1;
    // Steps of 29 bits keep the factor at or below 536870912, under one limb's base. For p = 39
    // the factors are 2^29 and 2^10.
    for (int n = p; n > 0; n -= 29)
        digits.Multiply(std::uint32_t{1} << std::min(n, 29));
    // 2^-n = 5^n / 10^n.
    const int fractionDigits = std::max(-p, 0);
    for (int n = fractionDigits; n > 0; n -= 13)
        digits.Multiply(n >= 13 ? 1220703125u : static_cast<std::uint32_t>(std::pow(5, n)));
    std::string text = digits.Text();
    // The exponent part is written even when it is e-0, because the hard cases split the text at
    // the 'e' and rewrite the number after the minus sign.
    return text + "e-" + std::to_string(fractionDigits);
}

std::string RandomDecimal(Rng& rng) {
    std::string text;
    const int sign = Uniform(rng, 0, 2);
    text += sign == 0 ? "" : sign == 1 ? "-" : "+";
    // Up to 19 digits fit an unsigned 64-bit integer. A quarter of the texts have 20 to 60 digits
    // and go beyond it.
    const int digits = Uniform(rng, 0, 3) == 0 ? Uniform(rng, 20, 60) : Uniform(rng, 1, 19);
    // -1 means no point, 0 puts it before the first digit as in ".5", and a value equal to digits
    // puts it after the last as in "5.", which is added after the loop.
    const int point = Uniform(rng, -1, digits);
    for (int i = 0; i < digits; ++i) {
        if (i == point)
            text += '.';
        text += static_cast<char>('0' + Uniform(rng, 0, 9));
    }
    if (point == digits)
        text += '.';
    // No exponent, a small one, a large one, or one near the ends of the range.
    const int kind = Uniform(rng, 0, 3);
    if (kind == 0)
        return text;
    text += kind == 2 ? 'E' : 'e';
    // Finite values end near 1.19e4932 and 3.6e-4951, so the last kind lands close to overflow or
    // underflow, with the number of digits deciding the side.
    const int exponent = kind == 1   ? Uniform(rng, -30, 30)
                         : kind == 2 ? Uniform(rng, -5000, 5000)
                                     : Uniform(rng, 4900, 4960) * (rng() & 1 ? 1 : -1);
    text += std::to_string(exponent);
    return text;
}

class DecimalReading : public testing::Test {
  protected:
    // The reference reads with a fixed C locale so that the decimal point is '.' whatever locale
    // the process uses. It is created once for the suite and freed after its last test.
    static void SetUpTestSuite() { CLocale = newlocale(LC_ALL_MASK, "C", locale_t{}); }
    static void TearDownTestSuite() { freelocale(CLocale); }

    static void Compare(Tally& tally, const std::string& text) {
        const SoftExtended soft = graph2d::soft::FromDecimal(text);
        const SoftExtended hardware = FromHardware(strtold_l(text.c_str(), nullptr, CLocale));
        tally.Check(SameBits(soft, hardware), [&] {
            // Some texts are tens of thousands of digits long, so a report shows their first 200
            // characters.
            return text.substr(0, 200) + " -> soft " + Bits(soft) + " glibc " + Bits(hardware);
        });
    }

    static inline locale_t CLocale{};
};

TEST_F(DecimalReading, RandomTextsMatchGlibc) {
    Rng rng(20261222);
    Tally tally("FromDecimal");
    for (int i = 0; i < kDecimalCount; ++i)
        Compare(tally, RandomDecimal(rng));
}

TEST_F(DecimalReading, HardCasesMatchGlibc) {
    Rng rng(20261223);
    Tally tally("DecimalHard");
    // Halfway points, and a hair above and below them, from the top of the
    // range down to the subnormals.
    for (int i = 0; i < 300; ++i) {
        // The first 20 rounds are fixed at 2^-16445, the spacing of the subnormals, which a
        // uniform draw over the whole range would hardly hit.
        const int power = i < 20 ? -16445 : Uniform(rng, -16445, 16320);
        // A shift of at least 1 leaves the integer bit clear, as a subnormal needs; elsewhere it
        // is set to make a normal significand.
        const std::uint64_t sig = power == -16445 ? rng() >> Uniform(rng, 1, 63) : rng() | kTop;
        const std::string halfway = HalfwayText(sig, power);
        const auto e = halfway.find('e');
        const std::string mantissa = halfway.substr(0, e), exponent = halfway.substr(e);
        Compare(tally, halfway);
        // Appending 21 digits multiplies the mantissa by 10^21, so the number after "e-" grows by
        // 21 to keep the value, now larger by one unit in the last new digit.
        Compare(tally, mantissa + "000000000000000000001" + exponent.substr(0, 2) +
                           std::to_string(std::stoi(exponent.substr(2)) + 21));
        // One unit less in the last place: trailing zeros become nines.
        std::string below = mantissa;
        std::size_t digit = below.size();
        // Subtracts one with a borrow: 12300 becomes 12299.
        while (digit > 0 && below[digit - 1] == '0')
            below[--digit] = '9';
        if (digit > 0)
            --below[digit - 1];
        // The four nines move the value closer to the original from below, as 12299.9999 is to
        // 12300, and the exponent grows by 4 to match them.
        Compare(tally, below + "9999" + exponent.substr(0, 2) +
                           std::to_string(std::stoi(exponent.substr(2)) + 4));
    }
    // Long mantissas, far exponents, zeros.
    std::string digits400;
    // The first digit is not 0, so the text really has 400 significant digits.
    for (int i = 0; i < 400; ++i)
        digits400 += static_cast<char>('0' + Uniform(rng, i == 0 ? 1 : 0, 9));
    // The pair ending in 126 and 127 lies on either side of half the smallest subnormal, so one
    // gives zero and the other that subnormal. 18446744073709551615.5 is a tie that carries to
    // 2^64. In the last row the 30000 zeros and the exponent cancel to 0.1, so neither may be
    // judged alone.
    for (const std::string& text :
         std::vector<std::string>{digits400,
                                  digits400 + "e-4700",
                                  "0." + digits400 + "e-4900",
                                  digits400 + "e4500",
                                  "1e99999999999",
                                  "1e-99999999999",
                                  "-0.0e99999999999",
                                  "0",
                                  "-0",
                                  "0.",
                                  ".5",
                                  "-.000000000000000000000000000000000000001e-4912",
                                  "1.18973149535723176502e4932",
                                  "1.18973149535723176508575932662800702e4932",
                                  "3.64519953188247460253e-4951",
                                  "1.82259976594123730126e-4951",
                                  "1.82259976594123730127e-4951",
                                  "18446744073709551615.5",
                                  "18446744073709551616.5",
                                  "9223372036854775807.5",
                                  std::string(20000, '3') + "e-25000",
                                  "0." + std::string(30000, '0') + "1e30000"}) {
        Compare(tally, text);
    }
}

} // namespace

#endif
