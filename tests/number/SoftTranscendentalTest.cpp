// The software transcendental primitives against GNU MPFR (everywhere) and
// against the x87 instructions themselves (on x86-64). The arguments are drawn,
// with fixed seeds, the way the evaluator feeds them.

#include "expression/ExponentialFunctions.h"
#include "number/portable/ExtendedPortable.h"
#include "number/portable/SoftExtended.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include "number/x87/ExtendedX87.h"
#include <cpuid.h>
#define GRAPH2D_HAS_X87 1
#endif

using namespace graph2d;

namespace {

constexpr int kArguments = 100000;
constexpr mpfr_prec_t kReferenceBits = 200;

// ln 2 as fldln2 loads it: the constant the evaluator passes to YLog2X.
constexpr SoftExtended kLn2 = SoftExtended::FromBits(0x3FFE, 0xB17217F7D1CF79ACu);
// The x87's pi, 0xC.90FDAA22168C234C / 4: fsin computes sin(v * pi / this).
constexpr const char* kX87Pi = "3.243F6A8885A308D3";

// A double as an extended value, exactly (subnormal doubles included).
SoftExtended FromDouble(double v) {
    if (v == 0) {
        return SoftExtended::FromBits(std::signbit(v) ? 0x8000 : 0, 0);
    }
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(v), &exponent); // in [1/2, 1)
    const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    const int biased = exponent - 1 + SoftExtended::kExponentBias;
    return SoftExtended::FromBits(static_cast<std::uint16_t>(biased | (v < 0 ? 0x8000 : 0)),
                                  significand);
}

// RAII for an MPFR number.
struct Mpfr {
    mpfr_t Value{};
    explicit Mpfr(mpfr_prec_t bits = kReferenceBits) { mpfr_init2(Value, bits); }
    ~Mpfr() { mpfr_clear(Value); }
    Mpfr(const Mpfr&) = delete;
    Mpfr& operator=(const Mpfr&) = delete;
    operator mpfr_ptr() { return Value; }
};

// A finite extended value into MPFR, exactly.
void Set(Mpfr& out, SoftExtended v) {
    const int biased = v.BiasedExponent();
    const int exponent = (biased == 0 ? 1 : biased) - SoftExtended::kExponentBias - 63;
    mpfr_set_uj_2exp(out, v.Significand(), exponent, MPFR_RNDN);
    if (v.Negative()) {
        mpfr_neg(out, out, MPFR_RNDN);
    }
}

// MPFR's value rounded to the extended format (normal range).
SoftExtended ToExtended(Mpfr& v) {
    if (mpfr_zero_p(v)) {
        return SoftExtended::FromBits(mpfr_signbit(v) ? 0x8000 : 0, 0);
    }
    Mpfr rounded(64);
    mpfr_set(rounded, v, MPFR_RNDN);
    const long exponent = mpfr_get_exp(rounded); // rounded = m * 2^exponent, m in [1/2, 1)
    mpfr_abs(rounded, rounded, MPFR_RNDN);
    mpfr_mul_2si(rounded, rounded, 64 - exponent, MPFR_RNDN);
    const std::uint64_t significand = mpfr_get_uj(rounded, MPFR_RNDN);
    const long biased = exponent - 1 + SoftExtended::kExponentBias;
    return SoftExtended::FromBits(
        static_cast<std::uint16_t>(biased | (mpfr_signbit(v) ? 0x8000 : 0)), significand);
}

bool SameBits(SoftExtended a, SoftExtended b) {
    return a.SignExponent() == b.SignExponent() && a.Significand() == b.Significand();
}

// The double a result is stored as, rounded to nearest.
double StoredDouble(SoftExtended v) {
    Mpfr exact(64);
    Set(exact, v);
    return mpfr_get_d(exact, MPFR_RNDN);
}

// |value - exact| in units of the last place of the 64-bit significand at exact.
double UlpDistance(mpfr_ptr value, Mpfr& exact) {
    Mpfr difference;
    mpfr_sub(difference, value, exact, MPFR_RNDN);
    if (mpfr_zero_p(exact)) {
        return mpfr_zero_p(difference) ? 0 : std::numeric_limits<double>::infinity();
    }
    mpfr_mul_2si(difference, difference, 64 - mpfr_get_exp(exact), MPFR_RNDN);
    return std::fabs(mpfr_get_d(difference, MPFR_RNDN));
}
double UlpError(SoftExtended got, Mpfr& exact) {
    Mpfr value;
    Set(value, got);
    return UlpDistance(value, exact);
}

// One primitive's arguments: y is unused by the one-argument primitives.
struct Arguments {
    SoftExtended y;
    SoftExtended x;
};

enum class Primitive { Sin, Cos, ArcTan2, YLog2X, Pow2Minus1 };

SoftExtended Soft(Primitive primitive, Arguments a) {
    switch (primitive) {
    case Primitive::Sin:
        return soft::Sin(a.x);
    case Primitive::Cos:
        return soft::Cos(a.x);
    case Primitive::ArcTan2:
        return soft::ArcTan2(a.y, a.x);
    case Primitive::YLog2X:
        return soft::YLog2X(a.y, a.x);
    case Primitive::Pow2Minus1:
        return soft::Pow2Minus1(a.x);
    }
    return {};
}

// The true value, to kReferenceBits.
void Reference(Primitive primitive, Arguments a, Mpfr& out) {
    Mpfr x, y;
    Set(x, a.x);
    switch (primitive) {
    case Primitive::Sin:
        mpfr_sin(out, x, MPFR_RNDN);
        break;
    case Primitive::Cos:
        mpfr_cos(out, x, MPFR_RNDN);
        break;
    case Primitive::ArcTan2:
        Set(y, a.y);
        mpfr_atan2(out, y, x, MPFR_RNDN);
        break;
    case Primitive::YLog2X:
        Set(y, a.y);
        mpfr_log2(out, x, MPFR_RNDN);
        mpfr_mul(out, out, y, MPFR_RNDN);
        break;
    case Primitive::Pow2Minus1:
        mpfr_const_log2(y, MPFR_RNDN);
        mpfr_mul(y, y, x, MPFR_RNDN);
        mpfr_expm1(out, y, MPFR_RNDN);
        break;
    }
}

// What fsin and fcos compute: the function of v * pi / (the x87's pi).
void X87Reference(Primitive primitive, Arguments a, Mpfr& out) {
    Mpfr x, scale;
    Set(x, a.x);
    mpfr_set_str(scale, kX87Pi, 16, MPFR_RNDN);
    mpfr_const_pi(out, MPFR_RNDN);
    mpfr_div(scale, out, scale, MPFR_RNDN);
    mpfr_mul(x, x, scale, MPFR_RNDN);
    if (primitive == Primitive::Sin) {
        mpfr_sin(out, x, MPFR_RNDN);
    } else {
        mpfr_cos(out, x, MPFR_RNDN);
    }
}

// ---- The arguments the evaluator feeds ----

using Random = std::mt19937_64;

double Uniform(Random& random, double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random);
}
// A double of random significand and sign with its exponent in [low, high].
double AnyMagnitude(Random& random, int low, int high) {
    const double fraction = Uniform(random, 1, 2);
    const int exponent = std::uniform_int_distribution<int>(low, high)(random);
    return std::ldexp(random() % 2 ? fraction : -fraction, exponent);
}
// Steps v by a few units in the last place either way.
double Nudge(Random& random, double v) {
    for (int steps = static_cast<int>(random() % 8); steps > 0; --steps) {
        v = std::nextafter(v, random() % 2 ? 1e300 : -1e300);
    }
    return v;
}

// sin(k * x) over a plot range, any double below 2^63, and doubles next to
// multiples of pi / 2, where the reduction decides the result.
Arguments TrigonometricArgument(Random& random) {
    switch (random() % 4) {
    case 0:
        return {{}, FromDouble(Uniform(random, -4000, 4000))};
    case 1:
        return {{}, FromDouble(AnyMagnitude(random, -40, 62))};
    case 2: {
        const double multiple = static_cast<double>(random() % 100000) * 1.5707963267948966;
        return {{}, FromDouble(Nudge(random, multiple))};
    }
    default:
        return {{}, FromDouble(Uniform(random, -0.8, 0.8))};
    }
}

// ArcTan2(v, 1) for any double v, and ArcTan2(v / sqrt(1 - v^2), 1) in
// extended precision, as arcsin and arccos of |v| < 1 call it; and a few in
// every quadrant.
Arguments ArcTanArgument(Random& random) {
    const SoftExtended one = FromDouble(1);
    switch (random() % 4) {
    case 3: {
        const double y = Uniform(random, -10, 10);
        return {FromDouble(y), FromDouble(Uniform(random, -10, 10))};
    }
    case 0:
        return {FromDouble(AnyMagnitude(random, -1022, 1023)), one};
    case 1:
        return {FromDouble(Uniform(random, -10, 10)), one};
    default: {
        const double v = random() % 2 ? Uniform(random, -1, 1) : AnyMagnitude(random, -60, -1);
        Mpfr q(64), t(64);
        mpfr_set_d(q, v, MPFR_RNDN);
        mpfr_sqr(t, q, MPFR_RNDN);
        mpfr_ui_sub(t, 1, t, MPFR_RNDN);
        mpfr_sqrt(t, t, MPFR_RNDN);
        mpfr_div(q, q, t, MPFR_RNDN);
        return {ToExtended(q), one};
    }
    }
}

// YLog2X(ln 2, v) for doubles v > 1e-15, many of them near 1.
Arguments LogArgument(Random& random) {
    double v = 0;
    switch (random() % 3) {
    case 0:
        v = std::fabs(AnyMagnitude(random, -49, 1023));
        break;
    case 1:
        v = Uniform(random, 1e-15, 1e4);
        break;
    default:
        v = 1 + AnyMagnitude(random, -52, -1);
        break;
    }
    return {kLn2, FromDouble(v)};
}

// f = t - round(t), |f| <= 1/2, in extended precision: the fewer bits the
// larger t was.
Arguments Pow2Argument(Random& random) {
    const int range = random() % 4 ? 12 : 64;
    const int exponent = -1 - static_cast<int>(random() % range);
    const int dropped = static_cast<int>(random() % 48);
    const std::uint64_t significand = ((random() | SoftExtended::kIntegerBit) >> dropped)
                                      << dropped;
    const auto sign = static_cast<std::uint16_t>(random() % 2 ? 0x8000 : 0);
    return {{},
            SoftExtended::FromBits(
                static_cast<std::uint16_t>(sign | (SoftExtended::kExponentBias + exponent)),
                significand)};
}

struct PrimitiveCase {
    const char* Name;
    Primitive Function;
    Arguments (*Draw)(Random&);
    std::uint64_t Seed;
};

constexpr std::array<PrimitiveCase, 5> kPrimitives{{
    {"Sin", Primitive::Sin, TrigonometricArgument, 1},
    {"Cos", Primitive::Cos, TrigonometricArgument, 2},
    {"ArcTan2", Primitive::ArcTan2, ArcTanArgument, 3},
    {"YLog2X", Primitive::YLog2X, LogArgument, 4},
    {"Pow2Minus1", Primitive::Pow2Minus1, Pow2Argument, 5},
}};

std::vector<Arguments> DrawArguments(const PrimitiveCase& c) {
    Random random(c.Seed);
    std::vector<Arguments> arguments(kArguments);
    for (Arguments& a : arguments) {
        a = c.Draw(random);
    }
    return arguments;
}

bool Trigonometric(Primitive p) {
    return p == Primitive::Sin || p == Primitive::Cos;
}

class SoftTranscendental : public testing::TestWithParam<PrimitiveCase> {};

std::string CaseName(const testing::TestParamInfo<PrimitiveCase>& info) {
    return info.param.Name;
}

// Within one ulp of the true value, the bound the x87 keeps. fsin and fcos
// keep it only where their 66-bit pi moves the result by less than a quarter
// ulp (small arguments, and results far from zero); elsewhere they, and so
// these, compute the function of v * pi / (the x87's pi), and there both are
// held to one ulp of that function instead.
TEST_P(SoftTranscendental, WithinOneUlpOfMpfr) {
    const PrimitiveCase& c = GetParam();
    const bool trigonometric = Trigonometric(c.Function);
    int bounded = 0, correctlyRounded = 0;
    double maxError = 0, maxX87FunctionError = 0, maxUnboundedError = 0;
    Mpfr exact, x87Exact;
    for (const Arguments& a : DrawArguments(c)) {
        const SoftExtended got = Soft(c.Function, a);
        Reference(c.Function, a, exact);
        const double error = UlpError(got, exact);
        bool keepsBound = true;
        if (trigonometric) {
            X87Reference(c.Function, a, x87Exact);
            const double x87FunctionError = UlpError(got, x87Exact);
            maxX87FunctionError = std::max(maxX87FunctionError, x87FunctionError);
            ASSERT_LT(x87FunctionError, 1.0)
                << "at 0x" << std::hex << a.x.SignExponent() << ":" << a.x.Significand();
            keepsBound = UlpDistance(x87Exact, exact) < 0.25;
        }
        if (!keepsBound) {
            maxUnboundedError = std::max(maxUnboundedError, error);
            continue;
        }
        ++bounded;
        correctlyRounded += SameBits(got, ToExtended(exact)) ? 1 : 0;
        maxError = std::max(maxError, error);
        ASSERT_LT(error, 1.0) << "at 0x" << std::hex << a.y.SignExponent() << ":"
                              << a.y.Significand() << ", 0x" << a.x.SignExponent() << ":"
                              << a.x.Significand();
    }
    const double correctlyRoundedRate = 100.0 * correctlyRounded / bounded;
    std::printf("%-10s %d arguments, %d where the x87 keeps its bound: max error %.3f ulp, "
                "%.3f%% correctly rounded\n",
                c.Name, kArguments, bounded, maxError, correctlyRoundedRate);
    // The software's results are the same on every processor, so the share
    // correctly rounded is too; the floors lie a little below the shares
    // measured (Sin 99.779%, Cos 99.701%, ArcTan2 99.075%, YLog2X and
    // Pow2Minus1 100%), and a fall means accuracy lost.
    constexpr std::array<double, 5> kCorrectlyRoundedFloor{99.7, 99.6, 99.0, 99.99, 99.99};
    EXPECT_GE(correctlyRoundedRate,
              kCorrectlyRoundedFloor.at(static_cast<std::size_t>(c.Function)));
    if (trigonometric) {
        std::printf("%-10s max error %.3f ulp of sin/cos(v * pi / x87 pi); elsewhere up to %.3g "
                    "ulp of the true value, as the x87\n",
                    c.Name, maxX87FunctionError, maxUnboundedError);
    }
}

// The sine and cosine are those of the exact remainder r = |v| - k * (the
// x87's pi / 2), k the nearest whole number (a half up), with the quadrant's
// sign: correctly rounded whenever the true value lies farther than 2^-100 of
// itself from a rounding boundary, whichever of their two paths (the short one
// in fixed point and doubles, the exact one in 128-bit floats) computed them.
class SoftSineCosine : public testing::TestWithParam<PrimitiveCase> {};

TEST_P(SoftSineCosine, OfTheExactRemainderCorrectlyRounded) {
    const PrimitiveCase& c = GetParam();
    constexpr mpfr_prec_t kExactBits = 400; // |v| - k pi / 2 exactly
    Mpfr halfPi(kExactBits), x(kExactBits), k(kExactBits), r(kExactBits), exact(kExactBits);
    mpfr_set_str(halfPi, kX87Pi, 16, MPFR_RNDN);
    mpfr_div_2ui(halfPi, halfPi, 1, MPFR_RNDN);
    int decided = 0;
    for (const Arguments& a : DrawArguments(c)) {
        Set(x, a.x);
        mpfr_abs(x, x, MPFR_RNDN);
        mpfr_div(k, x, halfPi, MPFR_RNDN);
        mpfr_add_d(k, k, 0.5, MPFR_RNDN);
        mpfr_floor(k, k);
        mpfr_mul(r, k, halfPi, MPFR_RNDN);
        mpfr_sub(r, x, r, MPFR_RNDN);
        const unsigned quadrant = (mpfr_get_ui(k, MPFR_RNDN) + (c.Function == Primitive::Cos)) % 4;
        if (quadrant % 2 != 0) {
            mpfr_cos(exact, r, MPFR_RNDN);
        } else {
            mpfr_sin(exact, r, MPFR_RNDN);
        }
        if ((quadrant & 2) != 0) {
            mpfr_neg(exact, exact, MPFR_RNDN);
        }
        if (c.Function == Primitive::Sin && a.x.Negative()) {
            mpfr_neg(exact, exact, MPFR_RNDN);
        }
        // The distance from the nearest boundary between two rounded values.
        const SoftExtended expected = ToExtended(exact);
        Mpfr rounded(kExactBits);
        Set(rounded, expected);
        const double fromBoundary = 0.5 - UlpDistance(rounded, exact);
        if (mpfr_zero_p(exact) || fromBoundary < 0x1p-36) {
            continue;
        }
        ++decided;
        const SoftExtended got = Soft(c.Function, a);
        ASSERT_TRUE(SameBits(got, expected))
            << "at 0x" << std::hex << a.x.SignExponent() << ":" << a.x.Significand();
    }
    EXPECT_GT(decided, kArguments * 99 / 100);
}

INSTANTIATE_TEST_SUITE_P(Primitives, SoftTranscendental, testing::ValuesIn(kPrimitives), CaseName);
INSTANTIATE_TEST_SUITE_P(Primitives, SoftSineCosine,
                         testing::Values(kPrimitives[0], kPrimitives[1]), CaseName);

struct SpecialCase {
    const char* Name;
    Primitive Function;
    Arguments Operands;
    SoftExtended Expected;
    bool X87Too = true; // false where the instruction leaves the case to its caller
};

#ifdef GRAPH2D_HAS_X87
SoftExtended X87(Primitive primitive, Arguments a);
#endif

class SoftTranscendentalSpecial : public testing::TestWithParam<SpecialCase> {};

TEST_P(SoftTranscendentalSpecial, GivesTheX87Result) {
    const SpecialCase& c = GetParam();
    const SoftExtended got = Soft(c.Function, c.Operands);
    EXPECT_TRUE(SameBits(got, c.Expected))
        << std::hex << got.SignExponent() << ":" << got.Significand() << " instead of "
        << c.Expected.SignExponent() << ":" << c.Expected.Significand();
#ifdef GRAPH2D_HAS_X87
    if (c.X87Too) {
        const SoftExtended x87 = X87(c.Function, c.Operands);
        EXPECT_TRUE(SameBits(x87, c.Expected))
            << "the x87 gives " << std::hex << x87.SignExponent() << ":" << x87.Significand();
    }
#endif
}

constexpr SoftExtended Bits(std::uint16_t signExponent, std::uint64_t significand) {
    return SoftExtended::FromBits(signExponent, significand);
}
constexpr SoftExtended kOne = Bits(0x3FFF, 0x8000000000000000u);
constexpr SoftExtended kMinusOne = Bits(0xBFFF, 0x8000000000000000u);
constexpr SoftExtended kZero = Bits(0, 0);
constexpr SoftExtended kMinusZero = Bits(0x8000, 0);
constexpr SoftExtended kInfinity = Bits(0x7FFF, 0x8000000000000000u);
constexpr SoftExtended kMinusInfinity = Bits(0xFFFF, 0x8000000000000000u);
constexpr SoftExtended kDefaultNaN = Bits(0xFFFF, 0xC000000000000000u);
constexpr SoftExtended kPi = Bits(0x4000, 0xC90FDAA22168C235u);
constexpr SoftExtended kHalfPi = Bits(0x3FFF, 0xC90FDAA22168C235u);

std::string SpecialName(const testing::TestParamInfo<SpecialCase>& info) {
    return info.param.Name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, SoftTranscendentalSpecial,
    testing::Values(
        SpecialCase{"SinOfMinusZero", Primitive::Sin, {{}, kMinusZero}, kMinusZero},
        SpecialCase{"CosOfZero", Primitive::Cos, {{}, kZero}, kOne},
        SpecialCase{"SinOfSignalingNaNIsQuiet",
                    Primitive::Sin,
                    {{}, Bits(0x7FFF, 0xA000000000000001u)},
                    Bits(0x7FFF, 0xE000000000000001u)},
        SpecialCase{"ArcTanPassesTheLargerNaN",
                    Primitive::ArcTan2,
                    {Bits(0x7FFF, 0xC000000000000001u), Bits(0xFFFF, 0xC000000000000002u)},
                    Bits(0xFFFF, 0xC000000000000002u)},
        SpecialCase{"SinOfInfinityIsInvalid", Primitive::Sin, {{}, kInfinity}, kDefaultNaN},
        SpecialCase{"SinOfTinyIsItself",
                    Primitive::Sin,
                    {{}, Bits(0x3F00, 0x8000000000000001u)},
                    Bits(0x3F00, 0x8000000000000001u)},
        // pi rounded to extended lies 2^-64 above the x87's pi, so the x87's
        // sine of it is -2^-64, not the true -5.03e-20.
        SpecialCase{"SinOfRoundedPi", Primitive::Sin, {{}, kPi}, Bits(0xBFBF, 0x8000000000000000u)},
        SpecialCase{"SinOfTwoTo63IsLeftToTheCaller",
                    Primitive::Sin,
                    {{}, Bits(0x403E, 0x8000000000000000u)},
                    kZero,
                    false},
        SpecialCase{
            "ArcTanOfOne", Primitive::ArcTan2, {kOne, kOne}, Bits(0x3FFE, 0xC90FDAA22168C235u)},
        SpecialCase{"ArcTanOfMinusZero", Primitive::ArcTan2, {kMinusZero, kOne}, kMinusZero},
        SpecialCase{"ArcTanLeftOfZero", Primitive::ArcTan2, {kZero, kMinusOne}, kPi},
        SpecialCase{"ArcTanOfInfinity", Primitive::ArcTan2, {kMinusInfinity, kOne}, -kHalfPi},
        SpecialCase{"ArcTanBelowLeft",
                    Primitive::ArcTan2,
                    {kMinusOne, kMinusOne},
                    Bits(0xC000, 0x96CBE3F9990E91A8u)},
        SpecialCase{"Log2OfOneIsZero", Primitive::YLog2X, {kLn2, kOne}, kZero},
        SpecialCase{"Log2OfPowerOfTwoIsExact",
                    Primitive::YLog2X,
                    {kLn2, Bits(0x3FFF + 1023, 0x8000000000000000u)},
                    Bits(0x4008, 0xB145BB71D3DB05CEu)}, // 1023 ln 2 rounded once
        SpecialCase{"Log2OfZero", Primitive::YLog2X, {kLn2, kZero}, kMinusInfinity},
        SpecialCase{"Log2OfNegativeIsInvalid", Primitive::YLog2X, {kLn2, kMinusOne}, kDefaultNaN},
        SpecialCase{"Pow2OfOne", Primitive::Pow2Minus1, {{}, kOne}, kOne},
        SpecialCase{"Pow2OfMinusOne",
                    Primitive::Pow2Minus1,
                    {{}, kMinusOne},
                    Bits(0xBFFE, 0x8000000000000000u)},
        SpecialCase{"Pow2OfMinusZero", Primitive::Pow2Minus1, {{}, kMinusZero}, kMinusZero},
        SpecialCase{"Pow2OfMinusInfinity", Primitive::Pow2Minus1, {{}, kMinusInfinity}, kMinusOne}),
    SpecialName);

#ifdef GRAPH2D_HAS_X87

x87::Extended ToLongDouble(SoftExtended v) {
    return x87::FromBits(portable::ToBits(v));
}

SoftExtended FromLongDouble(x87::Extended v) {
    return portable::FromBits(x87::ToBits(v));
}

SoftExtended X87(Primitive primitive, Arguments a) {
    const x87::Extended x = ToLongDouble(a.x), y = ToLongDouble(a.y);
    switch (primitive) {
    case Primitive::Sin:
        return FromLongDouble(x87::Sin(x));
    case Primitive::Cos:
        return FromLongDouble(x87::Cos(x));
    case Primitive::ArcTan2:
        return FromLongDouble(x87::ArcTan2(y, x));
    case Primitive::YLog2X:
        return FromLongDouble(x87::YLog2X(y, x));
    case Primitive::Pow2Minus1:
        return FromLongDouble(x87::Pow2Minus1(x));
    }
    return {};
}

std::string Vendor() {
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (!__get_cpuid(0, &eax, &ebx, &ecx, &edx)) {
        return {};
    }
    std::string name(12, '\0');
    std::memcpy(name.data(), &ebx, 4);
    std::memcpy(name.data() + 4, &edx, 4);
    std::memcpy(name.data() + 8, &ecx, 4);
    return name;
}

// On every processor, each x87 result lies within one ulp of the value the
// instruction computes (the true value; for fsin and fcos the function of
// v * pi / (the x87's pi)): the bound in round to nearest that Intel documents
// for its processors since the Pentium, and that the AMD EPYC measured keeps
// too. How often the x87 and the software agree to the last bit depends on
// the processor's own rounding, which differs between makers: those rates are
// printed everywhere and held to floors only on the maker they were measured on.
TEST_P(SoftTranscendental, AgreesWithTheX87) {
    const PrimitiveCase& c = GetParam();
    const std::string vendor = Vendor();
    const bool measuredHere = vendor == "AuthenticAMD";
    int inExtended = 0, inDouble = 0, x87CorrectlyRounded = 0, x87BeyondBound = 0;
    double x87MaxError = 0;
    std::string firstBeyond;
    Mpfr exact;
    for (const Arguments& a : DrawArguments(c)) {
        const SoftExtended got = Soft(c.Function, a);
        const SoftExtended x87 = X87(c.Function, a);
        inExtended += SameBits(got, x87) ? 1 : 0;
        inDouble += StoredDouble(got) == StoredDouble(x87) ? 1 : 0;
        if (Trigonometric(c.Function)) {
            X87Reference(c.Function, a, exact);
        } else {
            Reference(c.Function, a, exact);
        }
        const double x87Error = UlpError(x87, exact);
        x87MaxError = std::max(x87MaxError, x87Error);
        x87CorrectlyRounded += SameBits(x87, ToExtended(exact)) ? 1 : 0;
        if (!(x87Error < 1.0) && x87BeyondBound++ == 0) {
            std::array<char, 96> at{};
            std::snprintf(at.data(), at.size(), "%.3g ulp at 0x%04x:%016llx, 0x%04x:%016llx",
                          x87Error, a.y.SignExponent(),
                          static_cast<unsigned long long>(a.y.Significand()), a.x.SignExponent(),
                          static_cast<unsigned long long>(a.x.Significand()));
            firstBeyond = at.data();
        }
    }
    const double extendedRate = 100.0 * inExtended / kArguments;
    const double doubleRate = 100.0 * inDouble / kArguments;
    std::printf("%-10s %d arguments on %s: the x87 within 1 ulp on %d (max error %.3f ulp, "
                "%.3f%% correctly rounded); agreement with the software %.3f%% in extended, "
                "%.3f%% in double, %s\n",
                c.Name, kArguments, vendor.c_str(), kArguments - x87BeyondBound, x87MaxError,
                100.0 * x87CorrectlyRounded / kArguments, extendedRate, doubleRate,
                measuredHere ? "held to the floors measured on AuthenticAMD"
                             : "not checked (the floors were measured on AuthenticAMD)");
    EXPECT_EQ(x87BeyondBound, 0) << "the x87 beyond 1 ulp, first " << firstBeyond;
    if (measuredHere) {
        // The rates measured on an AMD EPYC (Sin 99.192%, Cos 99.436%, ArcTan2
        // 99.431%, YLog2X 97.930%, Pow2Minus1 97.069%; in double 100%, but for
        // one Pow2Minus1 argument). What is left are the processor's own errors
        // of up to about 0.15 ulp near halfway cases, which vary from one
        // argument to the next, where these results are (nearly always)
        // correctly rounded.
        constexpr std::array<double, 5> kExtendedFloor{99.1, 99.4, 99.4, 97.9, 97.0};
        EXPECT_GE(extendedRate, kExtendedFloor.at(static_cast<std::size_t>(c.Function)));
        EXPECT_GE(doubleRate, 99.99);
    }
}

#endif

// ---- The real power of the formula language ----

// c^x for doubles x with |x ln c| <= 700, along the path the evaluator takes
// for a power that is not a whole number: e^(x ln c) from the logarithm,
// exponential and scaling primitives, each step rounded to extended. Rounding
// ln c and x ln c to 64 bits alone moves the result by up to about
// |x ln c| 2^-63 of itself, hundreds of ulp at the ends of the range, so few
// results are correctly rounded; the share (and the largest error) shows how
// much each backend's primitives add to that. On these bases the two
// backends' results part.
struct PowerCase {
    const char* Name;
    unsigned Base;
    std::uint64_t Seed;
    double SoftFloor; // percent
};

constexpr int kPowerArguments = 20000;

std::vector<double> PowerExponents(const PowerCase& c) {
    Random random(c.Seed);
    const double limit = 700 / std::log(static_cast<double>(c.Base));
    std::vector<double> exponents;
    while (exponents.size() < kPowerArguments) {
        const double x = Uniform(random, -limit, limit);
        if (x != std::trunc(x)) { // a whole exponent goes to the repeated product instead
            exponents.push_back(x);
        }
    }
    return exponents;
}

class RealPower : public testing::TestWithParam<PowerCase> {};

std::string PowerName(const testing::TestParamInfo<PowerCase>& info) {
    return info.param.Name;
}

TEST_P(RealPower, CorrectlyRoundedShare) {
    const PowerCase& c = GetParam();
    int soft = 0;
    double softMaxError = 0;
    Mpfr base, exponent, exact;
    mpfr_set_ui(base, c.Base, MPFR_RNDN);
#ifdef GRAPH2D_HAS_X87
    const x87::ControlWordGuard guard;
    int x87 = 0;
    double x87MaxError = 0;
#endif
    for (const double x : PowerExponents(c)) {
        mpfr_set_d(exponent, x, MPFR_RNDN);
        mpfr_pow(exact, base, exponent, MPFR_RNDN);
        const SoftExtended expected = ToExtended(exact);
        const SoftExtended got = RealPowerOf<portable::Backend>(c.Base, x);
        soft += SameBits(got, expected) ? 1 : 0;
        softMaxError = std::max(softMaxError, UlpError(got, exact));
#ifdef GRAPH2D_HAS_X87
        const SoftExtended x87Got = FromLongDouble(RealPowerOf<x87::Backend>(c.Base, x));
        x87 += SameBits(x87Got, expected) ? 1 : 0;
        x87MaxError = std::max(x87MaxError, UlpError(x87Got, exact));
#endif
    }
    const double softShare = 100.0 * soft / kPowerArguments;
    std::printf("%u^x, %d exponents with |x ln %u| <= 700, correctly rounded: software %.2f%% "
                "(max error %.0f ulp)",
                c.Base, kPowerArguments, c.Base, softShare, softMaxError);
#ifdef GRAPH2D_HAS_X87
    std::printf(", x87 %.2f%% (max error %.0f ulp)", 100.0 * x87 / kPowerArguments, x87MaxError);
#endif
    std::printf("\n");
    EXPECT_GE(softShare, c.SoftFloor);
}

// The lower bounds lie a little below the shares measured (3^x 0.88%, 6^x 0.78%;
// the x87 0.08% and 0.19% on an AMD EPYC): the software results are the same
// on every processor, so only a change to its primitives or to the path moves
// them, and a fall means accuracy lost.
INSTANTIATE_TEST_SUITE_P(Bases, RealPower,
                         testing::Values(PowerCase{"Three", 3, 6, 0.8},
                                         PowerCase{"Six", 6, 7, 0.7}),
                         PowerName);

} // namespace
