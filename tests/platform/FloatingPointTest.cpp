/*
 * Checks the conversions that turn out-of-range or undefined floating-point results into
 * exceptions: storing extended as double, dividing, and rounding or truncating to 32-bit integers.
 * A last test holds the x87 primitives against known values. The exact fault texts matter
 * elsewhere too, since the plot tests expect them, with a full stop added, in the outcome of a
 * Draw.
 */
#include "platform/FloatingPoint.h"
#include "platform/ExtendedMath.h"

#include <gtest/gtest.h>

#include <cfloat>

using namespace graph2d;

TEST(StoreDouble, RoundsExtendedToNearestDouble) {
    EXPECT_EQ(StoreDouble(0.1L), 0.1);
    EXPECT_EQ(StoreDouble(static_cast<Extended>(DBL_MAX)), DBL_MAX);
    EXPECT_EQ(StoreDouble(1e-4000L), 0.0); // underflow is silent
}

TEST(StoreDouble, BeyondTheDoubleRangeIsOverflow) {
    EXPECT_THROW(StoreDouble(1e309L), OverflowFault);
    EXPECT_THROW(StoreDouble(-1e309L), OverflowFault);
    // Catching by the base class shows that one handler for FloatingPointFault also receives the
    // overflow, with its text intact.
    try {
        StoreDouble(1e400L);
        FAIL();
    } catch (const FloatingPointFault& fault) {
        EXPECT_STREQ(fault.what(), "Floating point overflow");
    }
}

TEST(Divide, ZeroDivisorFaults) {
    EXPECT_EQ(Divide(1, 4), 0.25L);
    EXPECT_THROW(Divide(1, 0), DivisionByZeroFault);
    EXPECT_THROW(Divide(-1, 0), DivisionByZeroFault);
    // Zero over zero is an invalid operation in IEEE 754, not a division by zero, so the dividend
    // decides which fault is thrown.
    EXPECT_THROW(Divide(0, 0), InvalidOperationFault);
    EXPECT_STREQ(DivisionByZeroFault().what(), "Floating point division by zero");
    EXPECT_STREQ(InvalidOperationFault().what(), "Invalid floating point operation");
}

struct IntegerCase {
    Extended value;
    std::int32_t rounded;
    std::int32_t truncated;
};

class IntegerConversion : public testing::TestWithParam<IntegerCase> {};

TEST_P(IntegerConversion, RoundsHalfToEvenAndTruncatesTowardZero) {
    EXPECT_EQ(RoundInt32(GetParam().value), GetParam().rounded);
    EXPECT_EQ(TruncInt32(GetParam().value), GetParam().truncated);
}

// The least int32 is spelt -2147483647 - 1 because 2147483648 alone does not fit an int.
INSTANTIATE_TEST_SUITE_P(Table, IntegerConversion,
                         testing::Values(IntegerCase{250.5L, 250, 250},
                                         IntegerCase{251.5L, 252, 251}, IntegerCase{-0.5L, 0, 0},
                                         IntegerCase{-1.5L, -2, -1}, IntegerCase{500.9L, 501, 500},
                                         IntegerCase{-2147483648.0L, -2147483647 - 1,
                                                     -2147483647 - 1},
                                         IntegerCase{2147483647.4L, 2147483647, 2147483647}));

TEST(IntegerConversion, OutOfRangeIsInvalidOperation) {
    // The tie goes to the even 2147483648, one past the largest int32; 2147483647.4 in the table
    // rounds down and still fits.
    EXPECT_THROW(RoundInt32(2147483647.5L), InvalidOperationFault);
    EXPECT_THROW(RoundInt32(-2147483649.0L), InvalidOperationFault);
    EXPECT_THROW(TruncInt32(2147483648.0L), InvalidOperationFault);
    // Dropping the fraction first leaves -2147483648, which fits, although the argument itself
    // lies below the range.
    EXPECT_EQ(TruncInt32(-2147483648.9L), -2147483647 - 1);
    // NaN compares false with every bound, so a check for "too small or too large" alone would let
    // it through.
    EXPECT_THROW(RoundInt32(__builtin_nanl("")), InvalidOperationFault);
}

TEST(ExtendedMath, PrimitivesAgreeWithTheLibrary) {
    // Doubles between 0.5 and 1 lie 1.1e-16 apart, so this tolerance admits only the very same
    // double.
    EXPECT_NEAR(static_cast<double>(x87::Sin(1.0L)), 0.8414709848078965, 1e-16);
    EXPECT_NEAR(static_cast<double>(x87::Cos(1.0L)), 0.5403023058681398, 1e-16);
    EXPECT_EQ(static_cast<double>(x87::ArcTan2(1.0L, 1.0L)), 0.7853981633974483);
    EXPECT_EQ(x87::YLog2X(1.0L, 8.0L), 3.0L);
    EXPECT_EQ(x87::Pow2Minus1(1.0L), 1.0L);
    // 3 * 2^4 = 48: the second argument is a power of two, not a factor.
    EXPECT_EQ(x87::Scale(3.0L, 4.0L), 48.0L);
    EXPECT_EQ(x87::Sqrt(2.25L), 1.5L);
    EXPECT_EQ(x87::RoundToWhole(2.5L), 2.0L);
    EXPECT_EQ(x87::RoundToWhole(3.5L), 4.0L);
}
