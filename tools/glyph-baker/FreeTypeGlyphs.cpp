/*
 * Turns single characters of one font face into one-bit rasters, stored as '#' and '.' text. The
 * constructor opens the library and the face, and a private holder keeps both handles until
 * destruction. Render then sizes the face, loads and rasterises the glyph in the face's shared
 * slot, and copies the result out, so a later call cannot disturb an earlier record. Ascent uses
 * the same ascender-to-descender span, but needs no earlier Render.
 */
#include "FreeTypeGlyphs.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <utility>

namespace graph2d::glyph_baker {

namespace {

std::string CodePointName(char32_t code) {
    std::array<char, 16> name{};
    // Pads to at least four digits: 0x41 gives U+0041, 0x1F600 gives U+1F600. Eight digits still
    // fit the buffer.
    std::snprintf(name.data(), name.size(), "U+%04lX", static_cast<unsigned long>(code));
    return name.data();
}

} // namespace

struct FreeTypeFace::TFreeType {
    FT_Library Library = nullptr;
    FT_Face Face = nullptr;
    TFreeType() = default;
    TFreeType(const TFreeType&) = delete;
    TFreeType& operator=(const TFreeType&) = delete;
    ~TFreeType() {
        // The face goes first, because closing the library also destroys its faces.
        if (Face)
            FT_Done_Face(Face);
        if (Library)
            FT_Done_FreeType(Library);
    }
};

FreeTypeFace::FreeTypeFace(std::string fontFile)
    : fontFile_(std::move(fontFile)), ft_(std::make_unique<TFreeType>()) {
    // If either call fails, the throw still destroys ft_, which releases whatever was opened.
    if (FT_Init_FreeType(&ft_->Library) != 0)
        throw FontError("Cannot start FreeType");
    if (const FT_Error error = FT_New_Face(ft_->Library, fontFile_.c_str(), 0, &ft_->Face);
        error != 0)
        throw FontError("Cannot open the font file \"" + fontFile_ + "\" (FreeType error " +
                        std::to_string(error) + ")");
}

// Defined here because unique_ptr needs the complete TFreeType to delete it.
FreeTypeFace::~FreeTypeFace() = default;

int FreeTypeFace::Ascent(int cellHeight) const {
    auto* const face = ft_->Face;
    const long span = face->ascender - face->descender;
    if (!FT_IS_SCALABLE(face) || span <= 0)
        return cellHeight * 4 / 5;
    // With ascender 1600, descender -400 and a cell of 20, this gives 20 * 1600 / 2000 = 16.
    const long ascent =
        std::lround(static_cast<double>(cellHeight) * face->ascender / static_cast<double>(span));
    return static_cast<int>(std::clamp(ascent, 0L, static_cast<long>(cellHeight)));
}

TRasterGlyph FreeTypeFace::Render(char32_t code, int cellHeight) {
    auto* const face = ft_->Face;
    // The em is scaled so that ascender plus descender fill the cell.
    const long span = face->ascender - face->descender;
    // Sizes are in 1/64 point, and 72 dpi makes a point one pixel. Cell 20, em 2048 and span 2560
    // give 1024, a 16-pixel em.
    if (FT_IS_SCALABLE(face) && span > 0)
        FT_Set_Char_Size(
            face, 0,
            std::lround(64.0 * cellHeight * face->units_per_EM / static_cast<double>(span)), 72,
            72);
    else
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(cellHeight));

    // A missing glyph would come out as the face's empty box: refuse it instead.
    if (FT_Get_Char_Index(face, code) == 0)
        throw FontError("The font file \"" + fontFile_ + "\" has no glyph for " +
                        CodePointName(code));
    if (FT_Load_Char(face, code, FT_LOAD_TARGET_MONO) != 0 ||
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO) != 0)
        throw FontError("FreeType cannot render " + CodePointName(code) + " from \"" + fontFile_ +
                        "\"");

    auto* const slot = face->glyph;
    const FT_Bitmap& bits = slot->bitmap;
    TRasterGlyph glyph;
    glyph.Code = code;
    glyph.Left = slot->bitmap_left;
    glyph.Top = slot->bitmap_top;
    glyph.Width = static_cast<int>(bits.width);
    glyph.Rows = static_cast<int>(bits.rows);
    // Rounds 1/64 pixels to the nearest whole: 500 becomes 532 >> 6 = 8.
    glyph.Advance = static_cast<int>((slot->advance.x + 32) >> 6);
    glyph.Ink.assign(static_cast<std::size_t>(glyph.Width) * glyph.Rows, '.');
    for (int r = 0; r < glyph.Rows; ++r) {
        // Pitch is the signed byte step between rows, padding included, so width cannot replace
        // it.
        const unsigned char* row = bits.buffer + static_cast<std::ptrdiff_t>(r) * bits.pitch;
        for (int c = 0; c < glyph.Width; ++c) {
            // Mono rows pack eight pixels per byte, leftmost in the high bit: column 10 tests mask
            // 0x20 of byte 1.
            const bool on = bits.pixel_mode == FT_PIXEL_MODE_MONO
                                ? (row[c >> 3] & (0x80 >> (c & 7))) != 0
                                : row[c] >= 128;
            glyph.Ink[static_cast<std::size_t>(r) * glyph.Width + c] = on ? '#' : '.';
        }
    }
    return glyph;
}

} // namespace graph2d::glyph_baker
