/*
 * Checks the conversions between decimal text and numbers in both directions. ReadDecimal must
 * take the whole text or give nullopt, keep the precision and range of Extended, and ignore the
 * process locale. IntToText and ShortestDecimal are checked against exact strings.
 */
#include "number/DecimalConversion.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

#include <clocale>

using namespace graph2d;

namespace {

// Extended values that no double equals, by their encoding.
const Extended Thousandth = extended::FromBits({0x3FF5, 0x83126E978D4FDF3B});
// The exponent 0x4001 less the bias 0x3FFF is 2, and the significand over 2^63 is about 1.025,
// which gives 4 * 1.025 = 4.1.
const Extended FourPointOne = extended::FromBits({0x4001, 0x8333333333333333});
// Beyond the range of a double, which ends near 1.8e308, so reading it by way of a double would
// give infinity.
const Extended TenToThe400 = extended::FromBits({0x452F, 0xDA763FC8CB9FF9E6});

} // namespace

struct DecimalCase {
    const char* Name;
    const char* Text;
    std::optional<Extended> Value;
};

class ReadDecimalTable : public testing::TestWithParam<DecimalCase> {};

// Whole optionals are compared, so a refused text cannot pass for one that was read as 0.
TEST_P(ReadDecimalTable, ReadsOnlyWholeNumbers) {
    EXPECT_EQ(ReadDecimal(GetParam().Text), GetParam().Value) << GetParam().Text;
}

// Blanks and tabs may surround the number but not follow its sign. Hexadecimal, inf and nan are
// refused although strtod would take them, and so is a number with anything left after it, such as
// 12abc.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadDecimalTable,
    testing::Values(
        DecimalCase{"Whole", "2", 2.0}, DecimalCase{"NegativeFraction", "-0.5", -0.5},
        DecimalCase{"BlanksAndPlus", "  +2.5  ", 2.5}, DecimalCase{"Exponent", "1e5", 1e5},
        DecimalCase{"TabsAround", "\t-2\t", -2.0}, DecimalCase{"TabAndBlank", " \t7", 7.0},
        DecimalCase{"CapitalNegativeExponent", "1E-3", Thousandth},
        DecimalCase{"FourPointOne", "4.1", FourPointOne}, DecimalCase{"LeadingPoint", ".5", 0.5},
        DecimalCase{"TrailingPoint", "5.", 5.0}, DecimalCase{"Empty", "", std::nullopt},
        DecimalCase{"OnlyBlanks", "   ", std::nullopt}, DecimalCase{"LoneMinus", "-", std::nullopt},
        DecimalCase{"LonePoint", ".", std::nullopt},
        DecimalCase{"TrailingLetters", "12abc", std::nullopt},
        DecimalCase{"TrailingLetter", "-1.5x", std::nullopt},
        DecimalCase{"DecimalComma", "2,5", std::nullopt},
        DecimalCase{"ExponentWithoutDigits", "1e", std::nullopt},
        DecimalCase{"LetterAfterExponent", "1e5x", std::nullopt},
        DecimalCase{"TwoPoints", "1..5", std::nullopt},
        DecimalCase{"ThreeParts", "1.2.3", std::nullopt},
        DecimalCase{"Hexadecimal", "0x10", std::nullopt},
        DecimalCase{"Infinity", "inf", std::nullopt}, DecimalCase{"NaN", "nan", std::nullopt},
        DecimalCase{"BlankAfterMinus", "- 2", std::nullopt}),
    testing_support::RowName());

TEST(ReadDecimal, KeepsExtendedPrecisionAndRange) {
    EXPECT_EQ(*ReadDecimal("0.1"), extended::kTenth);
    // Too large an exponent is not a refusal: the result is infinity, with all exponent bits set
    // and only the top bit of the significand. Too small a one gives 0 in the same way.
    EXPECT_EQ(extended::ToBits(*ReadDecimal("1e99999")),
              (TExtendedBits{0x7FFF, 0x8000000000000000}));
    EXPECT_EQ(*ReadDecimal("1e-99999"), 0.0);
    EXPECT_EQ(*ReadDecimal("1e400"), TenToThe400);
}

TEST(ReadDecimal, IgnoresTheProcessLocale) {
    // The first locale that is installed stays set, and the second is tried only if the first
    // fails. Under either, the C library's own functions would expect 2,5.
    if (!std::setlocale(LC_ALL, "cs_CZ.UTF-8") && !std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma installed";
    EXPECT_EQ(*ReadDecimal("2.5"), 2.5);
    // The locale belongs to the whole process, so it is put back for the tests that follow. A
    // failed EXPECT does not leave the function, so this still runs after one.
    std::setlocale(LC_ALL, "C");
}

TEST(DecimalText, IntegersAndShortestDoubles) {
    EXPECT_EQ(IntToText(-4), "-4");
    EXPECT_EQ(IntToText(0), "0");
    EXPECT_EQ(IntToText(23), "23");
    // The largest double below 1 needs all sixteen digits; with fewer it would read back as
    // another double. A whole value such as -2 gets no point or zeros.
    EXPECT_EQ(ShortestDecimal(0.9999999999999999), "0.9999999999999999");
    EXPECT_EQ(ShortestDecimal(-2), "-2");
    EXPECT_EQ(ShortestDecimal(1.0000000000000004), "1.0000000000000004");
}
