#include "plane/AxisTicks.h"
#include "number/Extended.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

using namespace graph2d;

namespace {

struct SpacingCase {
    const char* Name;
    double From;
    double To;
    double Spacing;
    std::int32_t Exponent;
};

class AxisSpacing : public testing::TestWithParam<SpacingCase> {};

std::ostream& operator<<(std::ostream& out, const SpacingCase& c) {
    return out << c.From << " to " << c.To;
}

struct TickCase {
    const char* Name;
    double From;
    double To;
    std::int32_t Exponent;
    std::int64_t First;
    std::int64_t Last;
};

class AxisTicks : public testing::TestWithParam<TickCase> {};

std::ostream& operator<<(std::ostream& out, const TickCase& c) {
    return out << c.From << " to " << c.To;
}

// The tick-by-tick searches the axes are defined by.
TTickRange StepByStep(double from, double to, double spacing) {
    const Extended s = spacing;
    std::int64_t k = 0;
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
    const TAxisSpacing found = FindAxisSpacing(GetParam().From, GetParam().To);
    EXPECT_EQ(found.Spacing, GetParam().Spacing);
    EXPECT_EQ(found.Exponent, GetParam().Exponent);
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
                    // Three spacings of 1.0000000000000004 are 3.0000000000000013:
                    // one step of the double below, on, and one above.
                    SpacingCase{"UnderThreeUnits", 0, 3.000000000000001, 0.10000000000000005, -1},
                    SpacingCase{"ThreeUnits", 0, 3.0000000000000013, 1.0000000000000004, 0},
                    SpacingCase{"OverThreeUnits", 0, 3.0000000000000018, 1.0000000000000004, 0},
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
    const TAxisSpacing spacing = FindAxisSpacing(c.From, c.To);
    EXPECT_EQ(spacing.Exponent, c.Exponent);
    const TTickRange ticks = FindTicks(c.From, c.To, spacing.Spacing);
    EXPECT_EQ(ticks.First, c.First);
    EXPECT_EQ(ticks.Last, c.Last);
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

namespace {

struct SearchCase {
    const char* Name;
    double From;
    double To;
    double Spacing;
    std::int64_t First;
    std::int64_t Last;
};

class TickSearch : public testing::TestWithParam<SearchCase> {};

std::ostream& operator<<(std::ostream& out, const SearchCase& c) {
    return out << c.From << " to " << c.To << " by " << c.Spacing;
}

// The double beside `v`, towards `towards`.
double Beside(double v, double towards) {
    return std::nextafter(v, towards);
}

} // namespace

// Each comparison of the searches, on its boundary and one double to each
// side, with a spacing of 1 so that every product is exact.
TEST_P(TickSearch, FirstAndLastTickOfTheContract) {
    const SearchCase& c = GetParam();
    const TTickRange ticks = FindTicks(c.From, c.To, c.Spacing);
    EXPECT_EQ(ticks.First, c.First);
    EXPECT_EQ(ticks.Last, c.Last);
    EXPECT_LE(ticks.First, ticks.Last);
}

INSTANTIATE_TEST_SUITE_P(
    Boundaries, TickSearch,
    testing::Values(
        // from >= 0 chooses the upward search
        SearchCase{"FromZero", 0, 10, 1, 1, 9},
        SearchCase{"FromJustBelowZero", -1e-300, 10, 1, -1, 9},
        SearchCase{"FromJustAboveZero", 1e-300, 10, 1, 1, 9},
        // k * spacing <= from, upwards
        SearchCase{"FromOnTwo", 2, 10, 1, 2, 9},
        SearchCase{"FromUnderTwo", Beside(2, 0), 10, 1, 1, 9},
        SearchCase{"FromOverTwo", Beside(2, 3), 10, 1, 2, 9},
        // k * spacing >= from, downwards
        SearchCase{"FromOnMinusTwo", -2, 10, 1, -2, 9},
        SearchCase{"FromOverMinusTwo", Beside(-2, 0), 10, 1, -1, 9},
        SearchCase{"FromUnderMinusTwo", Beside(-2, -3), 10, 1, -2, 9},
        // m * spacing <= to: the last multiple at or below To is not marked
        SearchCase{"ToOnFive", 0, 5, 1, 1, 4}, SearchCase{"ToUnderFive", 0, Beside(5, 0), 1, 1, 3},
        SearchCase{"ToOverFive", 0, Beside(5, 6), 1, 1, 4},
        SearchCase{"ToOnMinusFive", -9, -5, 1, -9, -6},
        SearchCase{"ToUnderMinusFive", -9, Beside(-5, -6), 1, -9, -7},
        // Last is at least First: a range narrower than one spacing, or one
        // whose last multiple lies one above the first tick or on it
        SearchCase{"NarrowAboveZero", 0.25, 0.75, 1, 1, 1},
        SearchCase{"NarrowBelowZero", -0.75, -0.25, 1, -1, -1},
        SearchCase{"NarrowAcrossTwo", 1.5, 2.5, 1, 1, 1},
        SearchCase{"NarrowFarUp", 1e10 + 0.25, 1e10 + 0.75, 1, 10000000000, 10000000000},
        SearchCase{"OneSpacing", 2, 3, 1, 2, 2}, SearchCase{"TwoSpacings", 2, 4, 1, 2, 3},
        SearchCase{"UnderOneSpacing", 2, Beside(3, 0), 1, 2, 2},
        // halves: the products are exact, so the boundaries stay where they are
        SearchCase{"HalvesOnBoundaries", 1.5, 3.5, 0.5, 3, 6}),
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
        double Spacing;
        std::int64_t K;
    };
    const std::vector<Multiple> multiples = {{0.10000000000000005, 18313},
                                             {0.10000000000000005, 28915},
                                             {10.000000000000004, 32773},
                                             {1e30, 6621},
                                             {1e30, 19863}};
    for (const Multiple& m : multiples) {
        const double s = m.Spacing;
        const double width = 5 * s;
        for (const double at : {TickPosition(m.K, s), TickPosition(-m.K, s)}) {
            for (const auto& [from, to] : {std::pair{at, at + width}, std::pair{at - width, at}}) {
                const TTickRange direct = FindTicks(from, to, s);
                const TTickRange reference = StepByStep(from, to, s);
                EXPECT_EQ(direct.First, reference.First) << from << " " << to;
                EXPECT_EQ(direct.Last, reference.Last) << from << " " << to;
            }
        }
    }
}
