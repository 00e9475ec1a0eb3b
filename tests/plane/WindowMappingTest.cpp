#include "PlaneTestSupport.h"

#include <gtest/gtest.h>

using namespace graph2d;

namespace {

class WindowMapping : public testing::Test {
  protected:
    void SetUp() override { plane_.InitPlane(500, 500); }
    TDraw2D plane_;
};

} // namespace

TEST_F(WindowMapping, DefaultWindowCoefficientsAndEdges) {
    plane_.SetWindow(-2, 2, -0.5, 2.5);
    EXPECT_EQ(plane_.ScaleX, 125.0);
    EXPECT_EQ(plane_.ShiftX, 250.0);
    EXPECT_EQ(plane_.ScaleY, 500.0 / 3);
    // 2.5 times the stored ScaleY: a shade below the double nearest 1250 / 3.
    EXPECT_EQ(plane_.ShiftY, 416.66666666666663);

    EXPECT_EQ(plane_.MapX(-2), 0);
    EXPECT_EQ(plane_.MapX(2), 500); // the right edge is one past the last column
    EXPECT_EQ(plane_.MapX(0), 250);
    EXPECT_EQ(plane_.MapY(2.5), 0);
    EXPECT_EQ(plane_.MapY(-0.5), 500);
    EXPECT_EQ(plane_.MapY(0), 417);
    EXPECT_EQ(plane_.MapPoint({1, 1, 99}), (TPixelPoint{375, 250}));
}

TEST_F(WindowMapping, ReversedRangesMirrorThePicture) {
    plane_.SetWindow(2, -2, 2.5, -0.5);
    EXPECT_EQ(plane_.MapX(2), 0);
    EXPECT_EQ(plane_.MapX(-2), 500);
    EXPECT_EQ(plane_.MapY(-0.5), 0);
    EXPECT_EQ(plane_.MapY(2.5), 500);
}

// The mapping rounds through the program's conversion to whole numbers,
// halves to even (its cases are FloatingPointTest's IntegerConversion): one
// half rounds down and one up, on both axes.
TEST(WindowMappingState, UnitScaleRoundsHalvesToEven) {
    TDraw2D plane;
    plane.ScaleX = 1;
    plane.ScaleY = -1; // row = y
    EXPECT_EQ(plane.MapX(250.5), 250);
    EXPECT_EQ(plane.MapX(251.5), 252);
    EXPECT_EQ(plane.MapY(250.5), 250);
    EXPECT_EQ(plane.MapY(251.5), 252);
}

TEST(WindowMappingState, BeforeSetWindowEveryPointMapsToTheCorner) {
    TDraw2D plane;
    EXPECT_EQ(plane.MapPoint({123.4, -56.7, 0}), (TPixelPoint{0, 0}));
}

TEST_F(WindowMapping, EqualEndsFaultAndKeepTheCoefficientsAlreadyComputed) {
    plane_.SetWindow(-2, 2, -0.5, 2.5);
    try {
        plane_.SetWindow(0, 1, 3, 3);
        FAIL() << "no fault";
    } catch (const DivisionByZeroFault& fault) {
        EXPECT_STREQ(fault.what(), "Floating point division by zero");
    }
    EXPECT_EQ(plane_.ScaleX, 500.0);     // computed before the fault
    EXPECT_EQ(plane_.ScaleY, 500.0 / 3); // the rest are the old ones
    EXPECT_EQ(plane_.ShiftX, 250.0);
    EXPECT_EQ(plane_.ShiftY, 416.66666666666663);

    EXPECT_THROW(plane_.SetWindow(1, 1, 0, 1), DivisionByZeroFault);
    EXPECT_EQ(plane_.ScaleX, 500.0);
}

TEST_F(WindowMapping, ANarrowWindowOverflowsTheScale) {
    try {
        plane_.SetWindow(0, 1e-307, 0, 1);
        FAIL() << "no fault";
    } catch (const OverflowFault& fault) {
        EXPECT_STREQ(fault.what(), "Floating point overflow");
    }
    EXPECT_EQ(plane_.ScaleX, 0.0); // not stored
}

TEST_F(WindowMapping, PixelsBeyondTheIntegerRangeAreInvalid) {
    plane_.SetWindow(-2, 2, -0.5, 2.5);
    try {
        plane_.MapY(-1e8);
        FAIL() << "no fault";
    } catch (const InvalidOperationFault& fault) {
        EXPECT_STREQ(fault.what(), "Invalid floating point operation");
    }
    EXPECT_THROW(plane_.MapX(1e300), InvalidOperationFault);
    EXPECT_THROW(plane_.MapPoint({0, 1e12, 0}), InvalidOperationFault);
}

// 500 / 3 stored as a double lies 9.5e-15 below 500 / 3, and 0.033 as a
// double 1.6e-18 above 0.033: their product is 5.5 - 5.4e-17. Kept in
// extended it rounds to 5; rounded to a double first it would be 5.5 exactly
// and go to the even 6.
TEST_F(WindowMapping, ProductsAreRoundedOnlyOnce) {
    plane_.SetWindow(0, 3, -3, 0);
    EXPECT_EQ(plane_.ScaleX, 500.0 / 3);
    EXPECT_EQ(plane_.ShiftY, 0.0);
    EXPECT_EQ(plane_.MapX(0.033), 5);
    EXPECT_EQ(plane_.MapY(-0.033), 5);
}
