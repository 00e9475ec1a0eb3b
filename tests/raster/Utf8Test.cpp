/*
 * Each row's bytes go through DecodeUtf8 and must come out as the listed code points. A byte that
 * belongs to no valid sequence is kept as the code point of the same value, so 0xFF gives U+00FF.
 */
#include "raster/Utf8.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using namespace graph2d;

struct Utf8Case {
    const char* Name;
    // Read up to its first zero byte, by the printer below too, so a row cannot contain one.
    const char* Text;
    std::u32string Codes;
};

std::ostream& operator<<(std::ostream& out, const Utf8Case& c) {
    out << "bytes";
    for (const char* p = c.Text; *p; ++p)
        out << ' ' << static_cast<int>(static_cast<unsigned char>(*p));
    return out;
}

class Utf8 : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8, DecodesCodePointsAndKeepsStrayBytes) {
    EXPECT_EQ(DecodeUtf8(GetParam().Text), GetParam().Codes);
}

// C0 AF would decode to 0x2F, which fits in one byte, and ED A0 80 to 0xD800, a surrogate: both
// are refused and come out byte by byte.
INSTANTIATE_TEST_SUITE_P(
    Table, Utf8,
    testing::Values(Utf8Case{"Ascii", "*10", U"*10"}, Utf8Case{"Empty", "", U""},
                    Utf8Case{"TwoBytes", "D\xC4\x9Bl", U"D\u011Bl"},
                    Utf8Case{"ThreeBytes", "\xE2\x82\xAC", U"\u20AC"},
                    Utf8Case{"FourBytes", "\xF0\x9F\x99\x82", U"\U0001F642"},
                    Utf8Case{"StrayByte", "a\xFF", U"a\u00FF"},
                    Utf8Case{"CutSequence", "\xC4", U"\u00C4"},
                    Utf8Case{"Overlong", "\xC0\xAF", U"\u00C0\u00AF"},
                    Utf8Case{"Surrogate", "\xED\xA0\x80", U"\u00ED\u00A0\u0080"},
                    // U+DFFF, the last surrogate, and U+E000 just after them.
                    Utf8Case{"LastSurrogate", "\xED\xBF\xBF", U"\u00ED\u00BF\u00BF"},
                    Utf8Case{"AfterSurrogates", "\xEE\x80\x80", U"\uE000"},
                    Utf8Case{"BeforeSurrogates", "\xED\x9F\xBF", U"\uD7FF"}),
    testing_support::RowName());
