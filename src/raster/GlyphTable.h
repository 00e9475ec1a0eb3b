#pragma once
// The glyphs the plane's labels are drawn with, baked into the program at
// build time (tools/glyph-baker renders them with FreeType from DejaVu Sans),
// so every machine draws the same pixels and no font is loaded at run time.

#include "raster/GlyphRecord.h"

#include <span>
#include <stdexcept>
#include <string_view>

namespace graph2d {

// Text the baked table does not hold (another character or another cell
// height) was asked for. graph2d never asks for it; what() names the character.
class GlyphNotBakedError : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

// The cell height the plane's labels are written at, the one height the
// table is baked for (cmake/GlyphTable.cmake reads it from this line).
inline constexpr int kLabelCellHeight = 10;

// One glyph of the table at its cell height.
using TBakedGlyph = TGlyphRecord<std::string_view>;

// The whole table: one face at one cell height.
struct TBakedFace {
    int CellHeight = 0; // pixels, ascent plus descent
    int Ascent = 0;     // baseline distance from the top of the cell
    std::span<const TBakedGlyph> Glyphs;
};

// The table compiled into the core.
const TBakedFace& BakedFace();

// The glyph of `code` for a cell `cellHeight` pixels high. Throws
// GlyphNotBakedError when the table holds no such glyph.
const TBakedGlyph& BakedGlyph(char32_t code, int cellHeight);

} // namespace graph2d
