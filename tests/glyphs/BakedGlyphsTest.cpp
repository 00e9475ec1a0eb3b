// Two paths to the labels' pixels: the table compiled into the core, and
// FreeType rendering the installed DejaVu Sans now. They must agree glyph for
// glyph, so the table is what FreeType draws, and a changed font shows here.

#include "FreeTypeGlyphs.h"
#include "raster/GlyphTable.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using namespace graph2d;
using graph2d::glyph_baker::FontError;
using graph2d::glyph_baker::FreeTypeFace;
using graph2d::glyph_baker::TRasterGlyph;

namespace {

std::string Picture(int width, int rows, auto inkAt) {
    std::string picture;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < width; ++c)
            picture += inkAt(r, c) ? '#' : '.';
        picture += '\n';
    }
    return picture;
}

} // namespace

TEST(BakedGlyphs, EqualWhatFreeTypeRendersFromTheInstalledFont) {
    FreeTypeFace face(GRAPH2D_GLYPH_FONT);
    const TBakedFace& baked = BakedFace();
    ASSERT_FALSE(baked.Glyphs.empty());
    EXPECT_EQ(baked.Ascent, face.Ascent(baked.CellHeight));
    for (const TBakedGlyph& glyph : baked.Glyphs) {
        SCOPED_TRACE(std::string("character '") + static_cast<char>(glyph.Code) + "'");
        const TRasterGlyph now = face.Render(glyph.Code, baked.CellHeight);
        EXPECT_EQ(glyph.Left, now.Left);
        EXPECT_EQ(glyph.Top, now.Top);
        EXPECT_EQ(glyph.Advance, now.Advance);
        ASSERT_EQ(glyph.Width, now.Width);
        ASSERT_EQ(glyph.Rows, now.Rows);
        EXPECT_EQ(Picture(glyph.Width, glyph.Rows, [&](int r, int c) { return glyph.InkAt(r, c); }),
                  Picture(now.Width, now.Rows, [&](int r, int c) { return now.InkAt(r, c); }));
    }
}

TEST(BakedGlyphs, TheBakerRefusesWhatItCannotRender) {
    EXPECT_THROW(FreeTypeFace("/nonexistent/graph2d-no-such-font.ttf"), FontError);

    const std::string path = testing::TempDir() + "graph2d-not-a-font.ttf";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("not a font", file);
    std::fclose(file);
    EXPECT_THROW(FreeTypeFace{path}, FontError);
    std::remove(path.c_str());

    // A code point no face has must not come out as an empty box.
    FreeTypeFace face(GRAPH2D_GLYPH_FONT);
    try {
        face.Render(0x10FFFD, 10);
        FAIL() << "no error";
    } catch (const FontError& error) {
        EXPECT_NE(std::string(error.what()).find("U+10FFFD"), std::string::npos) << error.what();
    }
}
