#pragma once
// The glyphs the plane's labels are drawn with, baked into the program at
// build time (tools/glyph-baker renders them with FreeType from DejaVu Sans),
// so every machine draws the same pixels and no font is loaded at run time.

#include <cstddef>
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

// One monochrome glyph at the table's cell height.
struct TBakedGlyph {
    char32_t Code = 0;
    int Left = 0;    // ink's first column, from the pen position
    int Top = 0;     // ink's first row, upwards from the baseline
    int Width = 0;   // ink columns
    int Rows = 0;    // ink rows
    int Advance = 0; // pen step in pixels
    // Rows rows of Width characters, top row first: '#' is ink, '.' is none.
    std::string_view Ink;

    constexpr bool InkAt(int row, int column) const {
        return Ink[static_cast<std::size_t>(row) * Width + column] == '#';
    }
};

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
