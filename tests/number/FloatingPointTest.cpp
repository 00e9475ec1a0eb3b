/*
 * Pins down how extended numbers narrow to double and to 32-bit integers, how division reports its
 * errors, and what the extended math primitives return. Results that do not fit or are undefined
 * are expected as thrown faults, while underflow to zero passes quietly. The integer conversions
 * run from a table through a parameterised fixture, with their failures in a separate plain test.
 * Values that no double can hold are built from a sign-and-exponent word and a 64-bit significand.
 */
#include "number/Extended.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <limits>

using namespace graph2d;

namespace {

// Extended values beyond the double range, by their encoding.
const Extended TenToThe309 = extended::FromBits({0x4401, 0xB201833B35D63F73});
// The exponent word 0x452F is 17711, and 17711 - 16383 = 1328, well above the 1023 at which
// doubles end.
const Extended TenToThe400 = extended::FromBits({0x452F, 0xDA763FC8CB9FF9E6});
const Extended TenToTheMinus4000 = extended::FromBits({0x0C17, 0x9C3D73864F3805C0});

} // namespace

TEST(StoreDouble, RoundsExtendedToNearestDouble) {
    EXPECT_EQ(StoreDouble(extended::kTenth), 0.1);
    // The top of the range must still pass: widening DBL_MAX is exact, so narrowing it gives the
    // same value and no fault.
    EXPECT_EQ(StoreDouble(static_cast<Extended>(DBL_MAX)), DBL_MAX);
    EXPECT_EQ(StoreDouble(TenToTheMinus4000), 0.0); // underflow is silent
}

TEST(StoreDouble, BeyondTheDoubleRangeIsOverflow) {
    EXPECT_THROW(StoreDouble(TenToThe309), OverflowFault);
    EXPECT_THROW(StoreDouble(-TenToThe309), OverflowFault);
    // Catching by the base type also checks that an overflow can be handled as a general
    // FloatingPointFault; FAIL() is reached if nothing is thrown.
    try {
        StoreDouble(TenToThe400);
        FAIL();
    } catch (const FloatingPointFault& fault) {
        EXPECT_STREQ(fault.what(), "Floating point overflow");
    }
}

TEST(Divide, ZeroDivisorFaults) {
    EXPECT_EQ(Divide(1, 4), 0.25);
    EXPECT_THROW(Divide(1, 0), DivisionByZeroFault);
    EXPECT_THROW(Divide(-1, 0), DivisionByZeroFault);
    // Zero over zero has no defined quotient, so it is a different fault from a non-zero dividend
    // over zero.
    EXPECT_THROW(Divide(0, 0), InvalidOperationFault);
    EXPECT_STREQ(DivisionByZeroFault().what(), "Floating point division by zero");
    EXPECT_STREQ(InvalidOperationFault().what(), "Invalid floating point operation");
}

struct IntegerCase {
    const char* Name;
    Extended Value;
    std::int32_t Rounded;
    std::int32_t Truncated;
};

class IntegerConversion : public testing::TestWithParam<IntegerCase> {};

TEST_P(IntegerConversion, RoundsHalfToEvenAndTruncatesTowardZero) {
    EXPECT_EQ(RoundInt32(GetParam().Value), GetParam().Rounded);
    EXPECT_EQ(TruncInt32(GetParam().Value), GetParam().Truncated);
}

// The least integer is written as -2147483647 - 1 because 2147483648 does not fit an int.
// 2147483647.4 lies above the largest integer yet is accepted, since it rounds back into the
// range.
INSTANTIATE_TEST_SUITE_P(
    Table, IntegerConversion,
    testing::Values(IntegerCase{"HalfToEvenDown", 250.5, 250, 250},
                    IntegerCase{"HalfToEvenUp", 251.5, 252, 251},
                    IntegerCase{"MinusHalf", -0.5, 0, 0},
                    IntegerCase{"MinusOneAndHalf", -1.5, -2, -1},
                    IntegerCase{"NearlyWhole", 500.9, 501, 500},
                    IntegerCase{"JustBelowHalf", 249.49999999999997, 249, 249},
                    IntegerCase{"LeastInt", -2147483648.0, -2147483647 - 1, -2147483647 - 1},
                    IntegerCase{"MostInt", 2147483647.0, 2147483647, 2147483647},
                    IntegerCase{"NearMostInt", 2147483647.4, 2147483647, 2147483647}),
    testing_support::RowName());

TEST(IntegerConversion, OutOfRangeIsInvalidOperation) {
    // The tie goes to the even neighbour 2147483648, which is one too large.
    EXPECT_THROW(RoundInt32(2147483647.5), InvalidOperationFault);
    EXPECT_THROW(RoundInt32(-2147483649.0), InvalidOperationFault);
    EXPECT_THROW(TruncInt32(2147483648.0), InvalidOperationFault);
    // The range applies to the truncated value: dropping .9 leaves -2147483648, which fits.
    EXPECT_EQ(TruncInt32(-2147483648.9), -2147483647 - 1);
    EXPECT_THROW(RoundInt32(std::numeric_limits<double>::quiet_NaN()), InvalidOperationFault);
}

TEST(ExtendedMath, PrimitivesGiveTheInstructionsResults) {
    // Doubles between 0.5 and 1 are about 1.1e-16 apart, so this tolerance accepts no neighbouring
    // double.
    EXPECT_NEAR(static_cast<double>(extended::Sin(1.0)), 0.8414709848078965, 1e-16);
    EXPECT_NEAR(static_cast<double>(extended::Cos(1.0)), 0.5403023058681398, 1e-16);
    EXPECT_EQ(static_cast<double>(extended::ArcTan2(1.0, 1.0)), 0.7853981633974483);
    // The factor comes first and the logarithm's argument second: 1 * log2(8) = 3.
    EXPECT_EQ(extended::YLog2X(1.0, 8.0), 3.0);
    EXPECT_EQ(extended::Pow2Minus1(1.0), 1.0);
    EXPECT_EQ(extended::Scale(3.0, 4.0), 48.0);
    EXPECT_EQ(extended::Sqrt(2.25), 1.5);
    EXPECT_EQ(extended::RoundToWhole(2.5), 2.0);
    EXPECT_EQ(extended::RoundToWhole(3.5), 4.0);
    EXPECT_EQ(extended::RoundToWhole(-2.5), -2.0);
    EXPECT_EQ(extended::Trunc(-2.75), -2.0);
    EXPECT_EQ(extended::Floor(-2.25), -3.0);
    EXPECT_EQ(extended::Ceil(-2.75), -2.0);
    EXPECT_EQ(extended::Abs(-2.75), 2.75);
}

TEST(ExtendedMath, StoreRoundedRoundsOnceToNearest) {
    double slot = 0.0;
    extended::StoreRounded(slot, extended::kTenth);
    EXPECT_EQ(slot, 0.1);
    // 1 + 2^-53 + 2^-64 lies just above the half-way point between two doubles.
    extended::StoreRounded(slot, extended::FromBits({0x3FFF, 0x8000000000000401}));
    // A double drops the low 11 bits of the significand, whose half is 0x400. 0x401 is above it
    // and rounds up; losing the last bit in an earlier rounding would leave a tie and give 1.0.
    EXPECT_EQ(slot, 1.0000000000000002);
    extended::StoreRounded(slot, extended::FromBits({0x3FFF, 0x8000000000000400}));
    EXPECT_EQ(slot, 1.0); // the exact half goes to the even neighbour
}

TEST(ExtendedMath, BitsRoundTrip) {
    const TExtendedBits one{0x3FFF, 0x8000000000000000};
    EXPECT_EQ(extended::ToBits(1.0), one);
    EXPECT_EQ(extended::FromBits(one), 1.0);
    // Negation sets just the sign, bit 15 of the first word: 0x3FFB becomes 0xBFFB.
    EXPECT_EQ(extended::ToBits(-extended::kTenth), (TExtendedBits{0xBFFB, 0xCCCCCCCCCCCCCCCD}));
}
