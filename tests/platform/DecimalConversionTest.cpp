/*
 * Pins down how typed text is read into extended precision and how numbers are written back as
 * text. A table pairs each text with its value, or with nullopt for a refusal, and one
 * parameterised test runs through it; the single tests after it cover precision, range, the
 * process locale and the output side.
 */
#include "platform/DecimalConversion.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

using namespace graph2d;

struct DecimalCase {
    const char* text;
    std::optional<Extended> value;
};

class ReadDecimalTable : public testing::TestWithParam<DecimalCase> {};

TEST_P(ReadDecimalTable, ReadsOnlyWholeNumbers) {
    EXPECT_EQ(ReadDecimal(GetParam().text), GetParam().value) << GetParam().text;
}

// A decimal comma is refused at this level, although a panel field takes "2,5" as 2.5 in
// PlotCommandTest.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadDecimalTable,
    testing::Values(DecimalCase{"2", 2.0L}, DecimalCase{"-0.5", -0.5L},
                    DecimalCase{"  +2.5  ", 2.5L}, DecimalCase{"1e5", 1e5L},
                    DecimalCase{"1E-3", 1e-3L}, DecimalCase{"4.1", 4.1L}, DecimalCase{".5", 0.5L},
                    DecimalCase{"5.", 5.0L}, DecimalCase{"", std::nullopt},
                    DecimalCase{"   ", std::nullopt}, DecimalCase{"-", std::nullopt},
                    DecimalCase{".", std::nullopt}, DecimalCase{"12abc", std::nullopt},
                    DecimalCase{"-1.5x", std::nullopt}, DecimalCase{"2,5", std::nullopt},
                    DecimalCase{"1e", std::nullopt}, DecimalCase{"1e5x", std::nullopt},
                    DecimalCase{"1..5", std::nullopt}, DecimalCase{"1.2.3", std::nullopt},
                    DecimalCase{"0x10", std::nullopt}, DecimalCase{"inf", std::nullopt},
                    DecimalCase{"nan", std::nullopt}, DecimalCase{"- 2", std::nullopt}));

TEST(ReadDecimal, KeepsExtendedPrecisionAndRange) {
    EXPECT_EQ(*ReadDecimal("0.1"), 0.1L);
    // An exponent past the extended range still counts as a number and yields infinity, not
    // nullopt.
    EXPECT_TRUE(std::isinf(*ReadDecimal("1e99999")));
    EXPECT_EQ(*ReadDecimal("1e-99999"), 0.0L);
    // Beyond a double's largest value, about 1.8e308, so a detour through double would give
    // infinity here.
    EXPECT_EQ(*ReadDecimal("1e400"), 1e400L);
}

TEST(ReadDecimal, IgnoresTheProcessLocale) {
    if (!std::setlocale(LC_ALL, "cs_CZ.UTF-8") && !std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma installed";
    EXPECT_EQ(*ReadDecimal("2.5"), 2.5L);
    // The locale belongs to the whole process, so it is put back for the tests that run later.
    std::setlocale(LC_ALL, "C");
}

TEST(DecimalText, IntegersAndShortestDoubles) {
    EXPECT_EQ(IntToText(-4), "-4");
    EXPECT_EQ(IntToText(0), "0");
    EXPECT_EQ(IntToText(23), "23");
    // The largest double below 1; rounded to fifteen digits it would print as 1.
    EXPECT_EQ(ShortestDecimal(0.9999999999999999), "0.9999999999999999");
    EXPECT_EQ(ShortestDecimal(-2), "-2");
    EXPECT_EQ(ShortestDecimal(1.0000000000000004), "1.0000000000000004");
}
