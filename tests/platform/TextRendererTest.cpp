/*
 * Checks what text drawing rests on: finding the sans-serif font, rasterising and keeping glyphs
 * by character and height, placing the baseline and decoding UTF-8. The first test passes only
 * where DejaVu Sans is the font found.
 */
#include "platform/TextRenderer.h"

#include <gtest/gtest.h>

#include <string>

using namespace graph2d;

TEST(TextRenderer, FindsDejaVuSans) {
    EXPECT_NE(FindSansSerifFontFile().find("DejaVuSans"), std::string::npos)
        << FindSansSerifFontFile();
}

TEST(TextRenderer, RasterisesEachGlyphOncePerHeight) {
    TextRenderer renderer("");
    const TextRenderer::TGlyph& eight = renderer.Glyph(U'8', 10);
    // Equal addresses show that the glyph is kept, not drawn again; `eight` must also stay valid
    // while the glyph of height 20 is added, since it is read again below.
    EXPECT_EQ(&renderer.Glyph(U'8', 10), &eight);
    EXPECT_NE(&renderer.Glyph(U'8', 20), &eight);
    EXPECT_GT(eight.Advance, 0);
    EXPECT_GT(renderer.Glyph(U'8', 20).Advance, eight.Advance);
    for (const std::uint8_t bit : eight.Ink)
        EXPECT_TRUE(bit == 0 || bit == 1); // monochrome: ink or none
    EXPECT_GT(eight.Rows, 0);
    EXPECT_LE(eight.Rows, 10);
}

TEST(TextRenderer, TheBaselineLiesInsideTheCell) {
    TextRenderer renderer("");
    for (int height : {1, 10, 13, 40}) {
        EXPECT_GT(renderer.Ascent(height), 0) << height;
        EXPECT_LE(renderer.Ascent(height), height) << height;
    }
}

struct Utf8Case {
    const char* text;
    std::u32string codes;
};

// Prints byte values, as the text may be invalid UTF-8; unsigned char keeps 0xFF at 255 where char
// is signed.
std::ostream& operator<<(std::ostream& out, const Utf8Case& c) {
    out << "bytes";
    for (const char* p = c.text; *p; ++p)
        out << ' ' << static_cast<int>(static_cast<unsigned char>(*p));
    return out;
}

class Utf8 : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8, DecodesCodePointsAndKeepsStrayBytes) {
    EXPECT_EQ(DecodeUtf8(GetParam().text), GetParam().codes);
}

// C4 9B gives 0x100 + 0x1B = U+011B. C0 AF is an overlong "/" and ED A0 80 the surrogate D800, so
// their bytes stay separate codes.
INSTANTIATE_TEST_SUITE_P(Table, Utf8,
                         testing::Values(Utf8Case{"*10", U"*10"}, Utf8Case{"", U""},
                                         Utf8Case{"D\xC4\x9Bl", U"D\u011Bl"},
                                         Utf8Case{"\xE2\x82\xAC", U"\u20AC"},
                                         Utf8Case{"\xF0\x9F\x99\x82", U"\U0001F642"},
                                         Utf8Case{"a\xFF", U"a\u00FF"}, Utf8Case{"\xC4", U"\u00C4"},
                                         Utf8Case{"\xC0\xAF", U"\u00C0\u00AF"},
                                         Utf8Case{"\xED\xA0\x80", U"\u00ED\u00A0\u0080"}));
