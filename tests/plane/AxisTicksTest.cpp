#include "plane/AxisTicks.h"
#include "number/Extended.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace graph2d;

namespace {

struct SpacingCase {
    const char* name;
    double from;
    double to;
    double spacing;
    std::int32_t exponent;
};

class AxisSpacing : public testing::TestWithParam<SpacingCase> {};

std::ostream& operator<<(std::ostream& out, const SpacingCase& c) {
    return out << c.from << " to " << c.to;
}

struct TickCase {
    const char* name;
    double from;
    double to;
    std::int32_t exponent;
    std::int64_t first;
    std::int64_t last;
};

class AxisTicks : public testing::TestWithParam<TickCase> {};

std::ostream& operator<<(std::ostream& out, const TickCase& c) {
    return out << c.from << " to " << c.to;
}

// The tick-by-tick searches the axes are defined by.
TTickRange StepByStep(double from, double to, double spacing) {
    const Extended s = spacing;
    std::int64_t k;
    if (from >= 0) {
        k = 1;
        while ((k + 1) * s <= from)
            ++k;
    } else {
        k = -1;
        while ((k - 1) * s >= from)
            --k;
    }
    TTickRange ticks{k, k};
    for (;;) {
        ticks.Last = k;
        ++k;
        if ((k + 1) * s > to)
            break;
    }
    return ticks;
}

} // namespace

TEST_P(AxisSpacing, IsTheRepeatedExtendedTenth) {
    const TAxisSpacing found = FindAxisSpacing(GetParam().from, GetParam().to);
    EXPECT_EQ(found.Spacing, GetParam().spacing);
    EXPECT_EQ(found.Exponent, GetParam().exponent);
}

// Each spacing lies a little above its power of ten, so a width of exactly
// three powers does not count as three spacings.
INSTANTIATE_TEST_SUITE_P(
    CheckValues, AxisSpacing,
    testing::Values(SpacingCase{"Hundreds", 0, 301, 100.00000000000003, 2},
                    SpacingCase{"Tens", 0, 30.000001, 10.000000000000004, 1},
                    SpacingCase{"Units", 0, 4, 1.0000000000000004, 0},
                    SpacingCase{"ThreeUnitsAreTooFew", 0, 3, 0.10000000000000005, -1},
                    SpacingCase{"ThirtyAreTooFewTens", 0, 30, 1.0000000000000004, 0},
                    SpacingCase{"Hundredths", 0, 0.3, 0.010000000000000005, -2},
                    SpacingCase{"DefaultX", -2, 2, 1.0000000000000004, 0},
                    SpacingCase{"DefaultY", -0.5, 2.5, 0.10000000000000005, -1},
                    SpacingCase{"HundredToTwoHundred", 100, 200, 10.000000000000004, 1},
                    SpacingCase{"StartsAtTenTo30", 0, 1e31, 1e30, 30},
                    SpacingCase{"NeverAboveTenTo30", -1e300, 1e300, 1e30, 30}),
    testing_support::RowName());

TEST(AxisSpacingFaults, ZeroAndNegativeWidthsFaultWhenTheSpacingIsGone) {
    try {
        FindAxisSpacing(1, 1);
        FAIL() << "no fault";
    } catch (const InvalidOperationFault& fault) {
        EXPECT_STREQ(fault.what(), "Invalid floating point operation");
    }
    try {
        FindAxisSpacing(2, -2);
        FAIL() << "no fault";
    } catch (const DivisionByZeroFault& fault) {
        EXPECT_STREQ(fault.what(), "Floating point division by zero");
    }
}

TEST_P(AxisTicks, FirstAndLastTick) {
    const TickCase& c = GetParam();
    const TAxisSpacing spacing = FindAxisSpacing(c.from, c.to);
    EXPECT_EQ(spacing.Exponent, c.exponent);
    const TTickRange ticks = FindTicks(c.from, c.to, spacing.Spacing);
    EXPECT_EQ(ticks.First, c.first);
    EXPECT_EQ(ticks.Last, c.last);
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, AxisTicks,
    testing::Values(
        TickCase{"DefaultX", -2, 2, 0, -1, 0}, TickCase{"DefaultY", -0.5, 2.5, -1, -4, 23},
        TickCase{"ZeroToTen", 0, 10, 0, 1, 8}, TickCase{"ZeroToFour", 0, 4, 0, 1, 2},
        TickCase{"ThreeToSeven", 3, 7, 0, 2, 5}, TickCase{"MinusTenToTen", -10, 10, 0, -9, 8},
        TickCase{"MinusOneToOne", -1, 1, -1, -9, 8},
        TickCase{"HundredToTwoHundred", 100, 200, 1, 9, 18},
        TickCase{"ZeroToTenTo31", 0, 1e31, 30, 1, 8}, TickCase{"ZeroToThree", 0, 3, -1, 1, 28},
        // a first tick outside the range on either side
        TickCase{"FromHalf", 0.5, 9, 0, 1, 7}, TickCase{"FromMinusHalf", -0.5, 9, 0, -1, 7},
        // far from zero: 64-bit indices
        TickCase{"FarAboveZero", 1e10, 1e10 + 10, 0, 9999999999, 10000000008},
        TickCase{"FarBelowZero", -1e10 - 10, -1e10, 0, -10000000009, -10000000001}),
    testing_support::RowName());

TEST(AxisTicksFaults, IndicesBeyondTheRangeAreInvalid) {
    EXPECT_THROW(FindTicks(1e50, 2e50, 1e30), InvalidOperationFault);
    EXPECT_THROW(FindTicks(0, 1e49, 1e30), InvalidOperationFault);
    EXPECT_THROW(FindTicks(-1e49, 0, 1e30), InvalidOperationFault);
    EXPECT_THROW(FindTicks(0, 1, 0), InvalidOperationFault);
    const TTickRange near = FindTicks(0, 9.2e48, 1e30); // just below 2^63 spacings
    EXPECT_EQ(near.First, 1);
    EXPECT_GT(near.Last, 9'000'000'000'000'000'000);
}

// The direct search must land where the tick-by-tick one does, multiples of
// the spacing and their neighbours included.
TEST(AxisTicksSearch, AgreesWithTheStepByStepSearch) {
    std::mt19937_64 random(2005);
    std::uniform_real_distribution<double> unit(-1, 1);
    std::uniform_int_distribution<int> power(-4, 4);
    std::uniform_int_distribution<int> index(-300, 300);
    for (int n = 0; n < 4000; ++n) {
        const double scale = std::pow(10.0, power(random));
        const double width = (0.3 + 30 * std::fabs(unit(random))) * scale;
        double from = unit(random) * 40 * scale;
        double to = from + width;
        const double first = FindAxisSpacing(from, to).Spacing;
        switch (n % 4) {
        case 1: // From on a multiple of the spacing
            from = TickPosition(index(random), first);
            to = from + width;
            break;
        case 2: // From a step beside a multiple
            from = std::nextafter(TickPosition(index(random), first),
                                  unit(random) > 0 ? INFINITY : -INFINITY);
            to = from + width;
            break;
        case 3: // To on a multiple
            to = TickPosition(index(random), first);
            from = to - width;
            break;
        }
        const double s = FindAxisSpacing(from, to).Spacing;
        const TTickRange direct = FindTicks(from, to, s);
        const TTickRange reference = StepByStep(from, to, s);
        ASSERT_EQ(direct.First, reference.First) << from << " " << to;
        ASSERT_EQ(direct.Last, reference.Last) << from << " " << to;
    }
}

// Multiples k * spacing stored as doubles whose quotient by the spacing rounds
// to the far side of k: the direct estimate is one off there and only the
// comparisons set it right.
TEST(AxisTicksSearch, AgreesWhereTheQuotientRoundsPastAMultiple) {
    struct Multiple {
        double spacing;
        std::int64_t k;
    };
    const Multiple multiples[] = {{0.10000000000000005, 18313},
                                  {0.10000000000000005, 28915},
                                  {10.000000000000004, 32773},
                                  {1e30, 6621},
                                  {1e30, 19863}};
    for (const Multiple& m : multiples) {
        const double s = m.spacing;
        const double width = 5 * s;
        for (const double at : {TickPosition(m.k, s), TickPosition(-m.k, s)}) {
            for (const auto& [from, to] : {std::pair{at, at + width}, std::pair{at - width, at}}) {
                const TTickRange direct = FindTicks(from, to, s);
                const TTickRange reference = StepByStep(from, to, s);
                EXPECT_EQ(direct.First, reference.First) << from << " " << to;
                EXPECT_EQ(direct.Last, reference.Last) << from << " " << to;
            }
        }
    }
}
