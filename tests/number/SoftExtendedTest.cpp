// The software extended number on known results, bit for bit: the cases where
// rounding, subnormals, overflow, signed zeros and NaNs decide the answer.
// Runs on every processor; on x86-64 the differential test adds the x87.

#include "number/portable/SoftExtended.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <ostream>

using graph2d::SoftExtended;
namespace soft = graph2d::soft;

namespace {

// Takes the raw encoding: the sign in bit 15, the exponent biased by 0x3FFF below it, and a
// significand whose top bit is the explicit integer bit.
constexpr SoftExtended X(std::uint16_t signExponent, std::uint64_t significand) {
    return SoftExtended::FromBits(signExponent, significand);
}

constexpr std::uint64_t kTop = SoftExtended::kIntegerBit;
constexpr SoftExtended kOne = X(0x3FFF, kTop);
constexpr SoftExtended kTwo = X(0x4000, kTop);
// The significand is 1.5 and the exponent 1: 1.5 * 2 = 3.
constexpr SoftExtended kThree = X(0x4000, 0xC000000000000000u);
constexpr SoftExtended kHalf = X(0x3FFE, kTop);
constexpr SoftExtended kOneAndHalf = X(0x3FFF, 0xC000000000000000u);
constexpr SoftExtended kUlpOfOne = X(0x3FFF - 63, kTop);     // 2^-63
constexpr SoftExtended kHalfUlpOfOne = X(0x3FFF - 64, kTop); // 2^-64
constexpr SoftExtended kLargest = X(0x7FFE, ~std::uint64_t{0});
constexpr SoftExtended kSmallestNormal = X(0x0001, kTop);
// A zero exponent field scales like a field of 1, so the last bit is worth 2^(1 - 16383 - 63) =
// 2^-16445.
constexpr SoftExtended kSmallestSubnormal = X(0x0000, 1);
constexpr SoftExtended kInfinity = X(0x7FFF, kTop);
// The NaN expected from invalid operations has its sign set, so a positive quiet NaN would not
// match it.
constexpr SoftExtended kDefaultNaN = X(0xFFFF, 0xC000000000000000u);
constexpr SoftExtended kZero = X(0x0000, 0);
constexpr SoftExtended kNegativeZero = X(0x8000, 0);

// Result is computed while the table is being built, so the test body just compares two finished
// values.
struct Case {
    const char* Name;
    SoftExtended Result;
    SoftExtended Expected;
    friend void PrintTo(const Case& c, std::ostream* out) { *out << c.Name; }
};

class KnownResults : public testing::TestWithParam<Case> {};

TEST_P(KnownResults, MatchBitForBit) {
    const Case& c = GetParam();
    // The two words are compared separately instead of with ==, under which a NaN would not equal
    // itself and a wrongly signed zero would pass.
    EXPECT_EQ(c.Result.SignExponent(), c.Expected.SignExponent()) << c.Name;
    EXPECT_EQ(c.Result.Significand(), c.Expected.Significand()) << c.Name;
}

// The ties follow from the last bit. 1 + 2^-64 is halfway and 1 is even, so it stays; adding 2^-64
// to 1 + 2^-63 ties beside an odd significand and goes up to kTop | 2. Below 2 the significand is
// all ones, so the same tie carries into the next power of two. For the last root, -16445 = 2 *
// -8223 + 1, which leaves the square root of 2 scaled by 2^-8223.
INSTANTIATE_TEST_SUITE_P(
    Arithmetic, KnownResults,
    testing::Values(
        Case{"OneThirdRoundsUp", kOne / kThree, X(0x3FFD, 0xAAAAAAAAAAAAAAABu)},
        Case{"HalfUlpTieStaysEven", kOne + kHalfUlpOfOne, kOne},
        Case{"HalfUlpTieRoundsToEven", (kOne + kUlpOfOne) + kHalfUlpOfOne, X(0x3FFF, kTop | 2)},
        Case{"RoundsAcrossAPowerOfTwo", (kTwo - kUlpOfOne) + kHalfUlpOfOne, kTwo},
        Case{"ExactCancellation", kOneAndHalf - X(0x3FFF, 0xA000000000000000u), X(0x3FFD, kTop)},
        Case{"EqualValuesCancelToPositiveZero", -kThree - -kThree, kZero},
        Case{"NegativeZerosAddToNegativeZero", kNegativeZero + kNegativeZero, kNegativeZero},
        Case{"OppositeZerosAddToPositiveZero", kNegativeZero + kZero, kZero},
        Case{"ProductOfZeroKeepsTheSign", kNegativeZero* kThree, kNegativeZero},
        Case{"OverflowGivesInfinity", kLargest* kTwo, kInfinity},
        Case{"SumOverflowGivesInfinity", kLargest + kLargest, kInfinity},
        Case{"HalfTheSmallestNormalIsSubnormal", kSmallestNormal* kHalf, X(0x0000, kTop >> 1)},
        Case{"HalfTheSmallestSubnormalTiesToZero", kSmallestSubnormal* kHalf, kZero},
        Case{"SubnormalTieRoundsToEven", kSmallestSubnormal* kOneAndHalf, X(0x0000, 2)},
        Case{"SubnormalsAddExactly", kSmallestSubnormal + kSmallestSubnormal, X(0x0000, 2)},
        Case{"SubnormalCarriesIntoTheSmallestNormal", X(0x0000, kTop - 1) + kSmallestSubnormal,
             kSmallestNormal},
        Case{"DivisionByZeroGivesSignedInfinity", kOne / kNegativeZero, -kInfinity},
        Case{"ZeroOverZeroIsTheDefaultNaN", kZero / kZero, kDefaultNaN},
        Case{"InfinityMinusInfinityIsTheDefaultNaN", kInfinity - kInfinity, kDefaultNaN},
        Case{"ZeroTimesInfinityIsTheDefaultNaN", kZero* kInfinity, kDefaultNaN},
        Case{"SignallingNaNComesOutQuiet", X(0x7FFF, kTop | 5) + kOne,
             X(0x7FFF, 0xC000000000000005u)},
        Case{"LargerNaNSignificandWins",
             X(0x7FFF, 0xC000000000000001u) * X(0xFFFF, 0xC000000000000002u),
             X(0xFFFF, 0xC000000000000002u)},
        Case{"SquareRootOfTwo", soft::Sqrt(kTwo), X(0x3FFF, 0xB504F333F9DE6484u)},
        Case{"SquareRootOfNegativeZero", soft::Sqrt(kNegativeZero), kNegativeZero},
        Case{"SquareRootOfNegativeIsTheDefaultNaN", soft::Sqrt(-kOne), kDefaultNaN},
        Case{"SquareRootOfTheSmallestSubnormal", soft::Sqrt(kSmallestSubnormal),
             X(0x3FFF - 8223, 0xB504F333F9DE6484u)}),
    graph2d::testing_support::RowName());

// Results that round to zero from below keep the minus sign. Scaling 3 by 2.9 uses the truncated
// power 2 and gives 12; rounding it to 3 would give 24. A power of 16384 is one above the largest
// finite exponent, hence the infinity.
INSTANTIATE_TEST_SUITE_P(
    Roundings, KnownResults,
    testing::Values(Case{"HalfRoundsToEvenDown", soft::RoundToWhole(X(0x4000, 0xA000000000000000u)),
                         kTwo}, // 2.5
                    Case{"HalfRoundsToEvenUp", soft::RoundToWhole(X(0x4000, 0xE000000000000000u)),
                         X(0x4001, kTop)}, // 3.5
                    Case{"MinusHalfRoundsToMinusZero", soft::RoundToWhole(-kHalf), kNegativeZero},
                    Case{"FloorOfMinusHalf", soft::Floor(-kHalf), -kOne},
                    Case{"CeilOfMinusHalf", soft::Ceil(-kHalf), kNegativeZero},
                    Case{"TruncOfMinusOneAndHalf", soft::Trunc(-kOneAndHalf), -kOne},
                    Case{"ScaleTruncatesThePower", soft::Scale(kThree, SoftExtended(2.9)),
                         X(0x4002, 0xC000000000000000u)},
                    Case{"ScaleToTheSmallestSubnormal",
                         soft::Scale(kOne, SoftExtended(std::int32_t{-16445})), kSmallestSubnormal},
                    Case{"ScaleBeyondTheRange",
                         soft::Scale(-kOne, SoftExtended(std::int32_t{16384})), -kInfinity}),
    graph2d::testing_support::RowName());

// The double 0.1 widens with its own rounding error, ending in D000, while the text "0.1" is
// rounded directly to 64 bits. Above 2^64 the spacing is 2, so ...617 is a tie that falls back to
// 2^64 and ...619 a tie that rises to 2^64 + 4. 1e-4952 is under half the smallest subnormal and
// becomes zero.
INSTANTIATE_TEST_SUITE_P(
    Conversions, KnownResults,
    testing::Values(
        Case{"DoubleIsExact", SoftExtended(0.1), X(0x3FFB, 0xCCCCCCCCCCCCD000u)},
        Case{"SubnormalDoubleIsNormalised", SoftExtended(std::bit_cast<double>(std::uint64_t{1})),
             X(0x3FFF - 1074, kTop)},
        Case{"NegativeZeroDouble", SoftExtended(-0.0), kNegativeZero},
        Case{"SmallestInt64", SoftExtended(std::int64_t{-9223372036854775807 - 1}),
             X(0xC03E, kTop)},
        Case{"Int32", SoftExtended(std::int32_t{-5}), X(0xC001, 0xA000000000000000u)},
        Case{"DecimalTenth", soft::FromDecimal("0.1"), X(0x3FFB, 0xCCCCCCCCCCCCCCCDu)},
        Case{"DecimalTieToEven", soft::FromDecimal("18446744073709551617"), X(0x403F, kTop)},
        Case{"DecimalTieRoundsUp", soft::FromDecimal("18446744073709551619"), X(0x403F, kTop | 2)},
        Case{"DecimalBeyondTheRange", soft::FromDecimal("1.2e4932"), kInfinity},
        Case{"DecimalHugeExponent", soft::FromDecimal("-1e99999999999"), -kInfinity},
        Case{"DecimalBelowTheRange", soft::FromDecimal("1e-4952"), kZero},
        Case{"DecimalSmallestSubnormal", soft::FromDecimal("3.6e-4951"), kSmallestSubnormal},
        Case{"DecimalNegativeZero", soft::FromDecimal("-0.000e5"), kNegativeZero},
        Case{"DecimalPointOnly", soft::FromDecimal("+.5E1"), X(0x4001, 0xA000000000000000u)}),
    graph2d::testing_support::RowName());

// Conversions to double round once, subnormal doubles included.
struct DoubleCase {
    const char* Name;
    SoftExtended Value;
    // The expected double as its bit pattern, so that the sign of zero and the NaN payload are
    // part of the check.
    std::uint64_t Expected;
    friend void PrintTo(const DoubleCase& c, std::ostream* out) { *out << c.Name; }
};

class ToDouble : public testing::TestWithParam<DoubleCase> {};

TEST_P(ToDouble, RoundsOnce) {
    EXPECT_EQ(std::bit_cast<std::uint64_t>(static_cast<double>(GetParam().Value)),
              GetParam().Expected);
}

// Eleven low bits are dropped, so 1 << 10 is exactly half a unit. 3 << 10 adds that half to an odd
// last bit and rounds up to 2. For 2^-1075 * (1 + 2^-63), rounding first to 53 bits would lose the
// final 1 and leave a tie that goes to 0; a single rounding gives the smallest subnormal.
INSTANTIATE_TEST_SUITE_P(
    Table, ToDouble,
    testing::Values(
        DoubleCase{"Tenth", soft::FromDecimal("0.1"), 0x3FB999999999999Au},
        DoubleCase{"TieStaysEven", X(0x3FFF, kTop | (1u << 10)), 0x3FF0000000000000u},
        DoubleCase{"TieRoundsToEven", X(0x3FFF, kTop | (3u << 10)), 0x3FF0000000000002u},
        DoubleCase{"BeyondTheRangeIsInfinite", X(0x43FF, kTop), 0x7FF0000000000000u},
        DoubleCase{"LargestRoundsUpToInfinity", X(0x43FE, ~std::uint64_t{0}), 0x7FF0000000000000u},
        DoubleCase{"SubnormalDoubleTiesToEven", X(0x3FFF - 1075, kTop), 0},
        DoubleCase{"SubnormalDoubleRoundsUp", X(0x3FFF - 1075, kTop | 1), 1},
        DoubleCase{"RoundsUpToTheSmallestNormalDouble", X(0x3FFF - 1023, ~std::uint64_t{0}),
                   0x0010000000000000u},
        DoubleCase{"NegativeZero", kNegativeZero, 0x8000000000000000u},
        DoubleCase{"NaNKeepsItsTopBits", X(0xFFFF, 0xC000000000000800u), 0xFFF8000000000001u}),
    graph2d::testing_support::RowName());

TEST(SoftExtendedCompare, NaNIsUnorderedAndZerosAreEqual) {
    const SoftExtended nan = kDefaultNaN;
    EXPECT_FALSE(nan == nan);
    EXPECT_TRUE(nan != nan);
    // With a NaN the four ordering comparisons are false, so none of them may be written as the
    // negation of another.
    EXPECT_FALSE(nan < kOne || nan > kOne || nan <= kOne || nan >= kOne);
    EXPECT_TRUE(kZero == kNegativeZero);
    EXPECT_FALSE(kNegativeZero < kZero);
    // Among negative numbers the larger magnitude is the smaller value, so comparing encodings as
    // plain integers would reverse this order.
    EXPECT_TRUE(-kInfinity < -kLargest && -kLargest < -kOne && -kOne < kSmallestSubnormal);
    EXPECT_TRUE(kSmallestSubnormal < kSmallestNormal && kLargest < kInfinity);
}

TEST(SoftExtendedInteger, TruncatesTowardZero) {
    // Rounding down would give -4 here.
    EXPECT_EQ(static_cast<std::int64_t>(X(0xC000, 0xF000000000000000u)), -3); // -3.75
    EXPECT_EQ(static_cast<std::int64_t>(kHalf), 0);
    // The magnitude 2^63 does not fit a positive 64-bit integer, so this value cannot be formed as
    // a positive number and then negated in the signed type.
    EXPECT_EQ(static_cast<std::int64_t>(X(0xC03E, kTop)), INT64_MIN);
    // The value is 2^63 - 0.5. Dropping the half gives the largest integer, while rounding to
    // nearest would leave the range.
    EXPECT_EQ(static_cast<std::int64_t>(X(0x403D, ~std::uint64_t{0})), INT64_MAX);
}

} // namespace
