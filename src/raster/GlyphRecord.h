#pragma once
// One monochrome glyph at one cell height: the record the glyph baker fills
// from FreeType (tools/glyph-baker) and the baked table of the core holds, so
// the two cannot differ in their fields. Only the standard library here: the
// baker builds for the build machine on its own.

#include <cstddef>

namespace graph2d {

// Ink is Rows rows of Width characters, top row first: '#' is ink, '.' is
// none. The baker keeps it in a std::string, the core's table in a
// std::string_view into constant data.
template <class TInk> struct TGlyphRecord {
    char32_t Code = 0;
    int Left = 0;    // ink's first column, from the pen position
    int Top = 0;     // ink's first row, upwards from the baseline
    int Width = 0;   // ink columns
    int Rows = 0;    // ink rows
    int Advance = 0; // pen step in pixels
    TInk Ink{};

    constexpr bool InkAt(int row, int column) const {
        return Ink[static_cast<std::size_t>(row) * Width + column] == '#';
    }
};

} // namespace graph2d
