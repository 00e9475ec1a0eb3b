/*
 * Turns UTF-8 text into code points and code points into glyph bitmaps of one byte per pixel, with
 * a face that fontconfig picks when no file is named. The constructor opens the face once; Glyph
 * sizes it on demand, rasterises and keeps the result, so a later request for the same height and
 * code skips FreeType. Glyph alters the face's size, its glyph slot and the cache without a lock,
 * so calls on one renderer must not overlap.
 */
#include "platform/TextRenderer.h"

#include "platform/BitmapCanvas.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

namespace graph2d {

namespace {

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

std::string LookUpSansSerif() {
    if (!FcInit())
        throw FontUnavailableError("Cannot start fontconfig to find a sans-serif font");
    PatternPtr pattern(FcPatternCreate());
    if (!pattern)
        throw FontUnavailableError("Cannot find a sans-serif font: out of memory");
    // DejaVu Sans first, then whatever the system calls sans-serif.
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>("DejaVu Sans"));
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
    // FcFontMatch expects both substitutions beforehand: the configuration's rules, then defaults
    // for whatever is still unset.
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    PatternPtr match(FcFontMatch(nullptr, pattern.get(), &result));
    FcChar8* file = nullptr;
    if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || !file)
        throw FontUnavailableError(
            "No sans-serif font found for the plane's labels (install fonts-dejavu-core)");
    // `file` points into `match`, so the returned string copies it before the pattern is freed.
    return reinterpret_cast<const char*>(file);
}

} // namespace

std::string FindSansSerifFontFile() {
    // Found once per process; a failed look-up is tried again next time.
    static const std::string file = LookUpSansSerif();
    return file;
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string codes;
    codes.reserve(text.size());
    const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = byteAt(i);
        const std::size_t extra = lead >= 0xF5   ? 0
                                  : lead >= 0xF0 ? 3
                                  : lead >= 0xE0 ? 2
                                  : lead >= 0xC2 ? 1
                                                 : 0;
        // The mask drops the length bits: 0xC3 has one follower, 0x7F >> 2 = 0x1F leaves 3, and
        // 0xA9 then gives 3 << 6 | 0x29 = 0xE9.
        char32_t code = lead & (0x7Fu >> (extra + 1));
        bool valid = extra > 0 && i + extra < text.size();
        for (std::size_t k = 1; valid && k <= extra; ++k) {
            valid = (byteAt(i + k) & 0xC0) == 0x80;
            code = (code << 6) | (byteAt(i + k) & 0x3Fu);
        }
        // Overlong forms, surrogates and values beyond U+10FFFF are not valid either.
        if (valid && ((extra == 2 && code < 0x800) || (extra == 3 && code < 0x10000) ||
                      (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF))
            valid = false;
        codes.push_back(valid ? code : char32_t{lead});
        // A bad sequence advances one byte only, so the bytes after it get decoded afresh.
        i += valid ? extra + 1 : 1;
    }
    return codes;
}

struct TextRenderer::TFreeType {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // Closing the library also frees its faces, so the face has to go first.
    ~TFreeType() {
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }
};

TextRenderer::TextRenderer(const std::string& fontFile)
    : fontFile_(fontFile.empty() ? FindSansSerifFontFile() : fontFile),
      ft_(std::make_unique<TFreeType>()) {
    if (FT_Init_FreeType(&ft_->library) != 0)
        throw FontUnavailableError("Cannot start FreeType to draw text");
    if (const FT_Error error = FT_New_Face(ft_->library, fontFile_.c_str(), 0, &ft_->face);
        error != 0)
        throw FontUnavailableError("Cannot open the font file \"" + fontFile_ +
                                   "\" (FreeType error " + std::to_string(error) + ")");
}

TextRenderer::~TextRenderer() = default;

int TextRenderer::Ascent(int cellHeight) const {
    const FT_Face face = ft_->face;
    // The descender is negative below the baseline: with 800 and -200 the span is 1000, and a cell
    // of 20 puts the baseline at 16.
    const long span = face->ascender - face->descender;
    if (!FT_IS_SCALABLE(face) || span <= 0)
        return cellHeight * 4 / 5;
    const long ascent = std::lround(static_cast<double>(cellHeight) * face->ascender / span);
    return static_cast<int>(std::clamp(ascent, 0L, static_cast<long>(cellHeight)));
}

const TextRenderer::TGlyph& TextRenderer::Glyph(char32_t code, int cellHeight) {
    const std::uint64_t key = (static_cast<std::uint64_t>(cellHeight) << 32) | code;
    if (const auto found = glyphs_.find(key); found != glyphs_.end())
        return found->second;

    const FT_Face face = ft_->face;
    if (sizedFor_ != cellHeight) {
        // The em is scaled so that ascender plus descender fill the cell.
        const long span = face->ascender - face->descender;
        // Sizes are in 1/64 pixel, as 72 dpi makes a point one pixel: 1000 units per em, a span of
        // 1250 and a cell of 20 give 1024, an em of 16 pixels.
        if (FT_IS_SCALABLE(face) && span > 0)
            FT_Set_Char_Size(face, 0, std::lround(64.0 * cellHeight * face->units_per_EM / span),
                             72, 72);
        else
            FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(cellHeight));
        sizedFor_ = cellHeight;
    }

    TGlyph glyph;
    // A code that fails to load or render is cached as an empty glyph with advance 0 and not tried
    // again.
    if (FT_Load_Char(face, code, FT_LOAD_TARGET_MONO) == 0 &&
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO) == 0) {
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bits = slot->bitmap;
        glyph.Left = slot->bitmap_left;
        glyph.Top = slot->bitmap_top;
        glyph.Width = static_cast<int>(bits.width);
        glyph.Rows = static_cast<int>(bits.rows);
        // Rounds 1/64 pixels to whole ones: 672, or 10.5, gives 704 >> 6 = 11.
        glyph.Advance = static_cast<int>((slot->advance.x + 32) >> 6);
        glyph.Ink.resize(static_cast<std::size_t>(glyph.Width) * glyph.Rows);
        for (int r = 0; r < glyph.Rows; ++r) {
            const unsigned char* row = bits.buffer + static_cast<std::ptrdiff_t>(r) * bits.pitch;
            for (int c = 0; c < glyph.Width; ++c) {
                // Monochrome rows pack eight pixels a byte, leftmost in the top bit: column 10 is
                // byte 1, mask 0x20.
                const bool on = bits.pixel_mode == FT_PIXEL_MODE_MONO
                                    ? (row[c >> 3] & (0x80 >> (c & 7))) != 0
                                    : row[c] >= 128;
                glyph.Ink[static_cast<std::size_t>(r) * glyph.Width + c] = on ? 1 : 0;
            }
        }
    }
    // Rehashing an unordered_map moves no elements, so the returned reference holds as long as the
    // renderer lives.
    return glyphs_.emplace(key, std::move(glyph)).first->second;
}

} // namespace graph2d
