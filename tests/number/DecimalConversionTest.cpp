#include "number/DecimalConversion.h"

#include <gtest/gtest.h>

#include <clocale>

using namespace graph2d;

namespace {

// Extended values that no double equals, by their encoding.
const Extended kThousandth = extended::FromBits({0x3FF5, 0x83126E978D4FDF3B});
const Extended kFourPointOne = extended::FromBits({0x4001, 0x8333333333333333});
const Extended kTenToThe400 = extended::FromBits({0x452F, 0xDA763FC8CB9FF9E6});

} // namespace

struct DecimalCase {
    const char* text;
    std::optional<Extended> value;
};

class ReadDecimalTable : public testing::TestWithParam<DecimalCase> {};

TEST_P(ReadDecimalTable, ReadsOnlyWholeNumbers) {
    EXPECT_EQ(ReadDecimal(GetParam().text), GetParam().value) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReadDecimalTable,
    testing::Values(DecimalCase{"2", 2.0}, DecimalCase{"-0.5", -0.5}, DecimalCase{"  +2.5  ", 2.5},
                    DecimalCase{"1e5", 1e5}, DecimalCase{"1E-3", kThousandth},
                    DecimalCase{"4.1", kFourPointOne}, DecimalCase{".5", 0.5},
                    DecimalCase{"5.", 5.0}, DecimalCase{"", std::nullopt},
                    DecimalCase{"   ", std::nullopt}, DecimalCase{"-", std::nullopt},
                    DecimalCase{".", std::nullopt}, DecimalCase{"12abc", std::nullopt},
                    DecimalCase{"-1.5x", std::nullopt}, DecimalCase{"2,5", std::nullopt},
                    DecimalCase{"1e", std::nullopt}, DecimalCase{"1e5x", std::nullopt},
                    DecimalCase{"1..5", std::nullopt}, DecimalCase{"1.2.3", std::nullopt},
                    DecimalCase{"0x10", std::nullopt}, DecimalCase{"inf", std::nullopt},
                    DecimalCase{"nan", std::nullopt}, DecimalCase{"- 2", std::nullopt}));

TEST(ReadDecimal, KeepsExtendedPrecisionAndRange) {
    EXPECT_EQ(*ReadDecimal("0.1"), extended::kTenth);
    EXPECT_EQ(extended::ToBits(*ReadDecimal("1e99999")),
              (TExtendedBits{0x7FFF, 0x8000000000000000}));
    EXPECT_EQ(*ReadDecimal("1e-99999"), 0.0);
    EXPECT_EQ(*ReadDecimal("1e400"), kTenToThe400);
}

TEST(ReadDecimal, IgnoresTheProcessLocale) {
    if (!std::setlocale(LC_ALL, "cs_CZ.UTF-8") && !std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma installed";
    EXPECT_EQ(*ReadDecimal("2.5"), 2.5);
    std::setlocale(LC_ALL, "C");
}

TEST(DecimalText, IntegersAndShortestDoubles) {
    EXPECT_EQ(IntToText(-4), "-4");
    EXPECT_EQ(IntToText(0), "0");
    EXPECT_EQ(IntToText(23), "23");
    EXPECT_EQ(ShortestDecimal(0.9999999999999999), "0.9999999999999999");
    EXPECT_EQ(ShortestDecimal(-2), "-2");
    EXPECT_EQ(ShortestDecimal(1.0000000000000004), "1.0000000000000004");
}
