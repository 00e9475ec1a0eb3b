/*
 * Rows of UTF-8 bytes and their UTF-16 units run through three tests: Wide must give the units,
 * WideExact must give them or refuse, and Utf8 must turn them back into the same bytes. Rows
 * marked invalid still go through Wide, but not back, since a replacement character no longer
 * tells which byte it stood for.
 */
#include "raster/Utf16.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

using namespace graph2d;

struct Utf16Case {
    const char* Name;
    // A string with its own length, so a row can hold a zero byte inside.
    std::string Text;
    std::wstring Wide;
    // False when the text is not valid UTF-8, which WideExact refuses.
    bool Valid;
};

std::ostream& operator<<(std::ostream& out, const Utf16Case& c) {
    out << "bytes";
    for (const char byte : c.Text)
        out << ' ' << static_cast<int>(static_cast<unsigned char>(byte));
    return out;
}

class Utf16 : public testing::TestWithParam<Utf16Case> {};

TEST_P(Utf16, WidensEachCodePoint) {
    EXPECT_EQ(Wide(GetParam().Text), GetParam().Wide);
}

TEST_P(Utf16, WidensExactlyOnlyValidText) {
    const std::optional<std::wstring> exact = WideExact(GetParam().Text);
    ASSERT_EQ(exact.has_value(), GetParam().Valid);
    if (exact) {
        EXPECT_EQ(*exact, GetParam().Wide);
    }
}

TEST_P(Utf16, NarrowsValidTextBack) {
    if (GetParam().Valid) {
        EXPECT_EQ(Utf8(GetParam().Wide), GetParam().Text);
    }
}

// U+1F642 less 0x10000 is 0xF642: its upper ten bits, 0x3D, give 0xD83D and its lower ten, 0x242,
// give 0xDE42.
INSTANTIATE_TEST_SUITE_P(
    Table, Utf16,
    testing::Values(Utf16Case{"Empty", "", L"", true}, Utf16Case{"Ascii", "x1", L"x1", true},
                    Utf16Case{"TwoBytes", "D\xC4\x9Bl", L"D\u011Bl", true},
                    Utf16Case{"ThreeBytes", "\xE2\x80\xA6", L"\u2026", true},
                    Utf16Case{"SurrogatePair", "\xF0\x9F\x99\x82", L"\xD83D\xDE42", true},
                    Utf16Case{"InnerZero", std::string("a\0b", 3), std::wstring(L"a\0b", 3), true},
                    Utf16Case{"StrayByte", "a\xFF", L"a\uFFFD", false},
                    Utf16Case{"CutSequence", "\xC4", L"\uFFFD", false}),
    testing_support::RowName());

TEST(Utf16, NarrowsAnUnpairedSurrogateToTheReplacementCharacter) {
    EXPECT_EQ(Utf8(std::wstring(1, static_cast<wchar_t>(0xD800))), "\xEF\xBF\xBD");
}
