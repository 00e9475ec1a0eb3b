/*
 * Wraps the generated glyph table and looks glyphs up in it by code and cell height. The table is
 * checked at compile time, so the lookup can take the first match and InkAt can index the ink
 * without a bounds check. A request the table cannot meet ends in an exception that lists what it
 * holds.
 */
#include "raster/GlyphTable.h"

// Generated at build time by graph2d-bake-glyphs (see cmake/GlyphTable.cmake).
#include "raster/BakedGlyphs.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

namespace graph2d {

namespace {

constexpr bool WellFormed(const TBakedGlyph& glyph) {
    // The signs are tested first, since a negative size would turn huge in the unsigned product. A
    // glyph 5 wide with 7 rows needs exactly 35 ink characters.
    if (glyph.Width < 0 || glyph.Rows < 0 || glyph.Advance < 0 ||
        glyph.Ink.size() != static_cast<std::size_t>(glyph.Width) * glyph.Rows)
        return false;
    return std::all_of(glyph.Ink.begin(), glyph.Ink.end(),
                       [](char c) { return c == '#' || c == '.'; });
}

constexpr bool WellFormed(const auto& glyphs) {
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        if (!WellFormed(glyphs[i]))
            return false;
        // Each code is compared with the earlier ones; BakedGlyph would never reach a duplicate.
        for (std::size_t k = 0; k < i; ++k)
            if (glyphs[k].Code == glyphs[i].Code)
                return false;
    }
    return true;
}

static_assert(WellFormed(baked::kGlyphs), "the baked glyph table is malformed");
static_assert(baked::kCellHeight >= 1 && baked::kAscent >= 0 &&
              baked::kAscent <= baked::kCellHeight);
static_assert(baked::kCellHeight == kLabelCellHeight,
              "the glyph table is baked for another cell height than the labels'");

constexpr TBakedFace kFace{baked::kCellHeight, baked::kAscent, baked::kGlyphs};

std::string Describe(char32_t code) {
    std::array<char, 40> name{};
    // Only printable ASCII is shown as itself: 0x41 gives 'A' (U+0041), 0xE9 just U+00E9.
    if (code >= 0x20 && code < 0x7F)
        std::snprintf(name.data(), name.size(), "'%c' (U+%04lX)", static_cast<char>(code),
                      static_cast<unsigned long>(code));
    else
        std::snprintf(name.data(), name.size(), "U+%04lX", static_cast<unsigned long>(code));
    return name.data();
}

std::string TableContents() {
    std::string characters;
    for (const TBakedGlyph& glyph : kFace.Glyphs)
        characters += static_cast<char>(glyph.Code);
    return "\"" + characters + "\" at " + std::to_string(kFace.CellHeight) + " pixels";
}

} // namespace

const TBakedFace& BakedFace() {
    return kFace;
}

const TBakedGlyph& BakedGlyph(char32_t code, int cellHeight) {
    if (cellHeight == kFace.CellHeight)
        for (const TBakedGlyph& glyph : kFace.Glyphs)
            if (glyph.Code == code)
                return glyph;
    // Reached for a wrong height as well as for a missing character.
    throw GlyphNotBakedError("No baked glyph for " + Describe(code) + " at " +
                             std::to_string(cellHeight) + " pixels; the glyph table holds " +
                             TableContents());
}

} // namespace graph2d
