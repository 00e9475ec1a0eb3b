// graph2d-bake-glyphs: a build tool. Renders the characters of the plane's
// labels with FreeType and writes them as a C++ header of constexpr data,
// which the core compiles in (src/raster/GlyphTable.cpp).
//
// usage: graph2d-bake-glyphs FONT_FILE CELL_HEIGHT CHARACTERS OUTPUT_HEADER

#include "FreeTypeGlyphs.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

using graph2d::glyph_baker::FreeTypeFace;
using graph2d::glyph_baker::TRasterGlyph;

namespace {

std::string Hex(char32_t code) {
    std::array<char, 16> text{};
    std::snprintf(text.data(), text.size(), "0x%02lX", static_cast<unsigned long>(code));
    return text.data();
}

// The glyph as a designated initialiser, its ink one string literal a row.
void WriteGlyph(std::ostream& out, const TRasterGlyph& glyph) {
    out << "    // '" << static_cast<char>(glyph.Code) << "'\n"
        << "    {.Code = " << Hex(glyph.Code) << ", .Left = " << glyph.Left
        << ", .Top = " << glyph.Top << ", .Width = " << glyph.Width << ", .Rows = " << glyph.Rows
        << ", .Advance = " << glyph.Advance << ",\n     .Ink = ";
    if (glyph.Ink.empty())
        out << "\"\"";
    for (int r = 0; r < glyph.Rows && glyph.Width > 0; ++r) {
        if (r > 0)
            out << "\n            ";
        out << '"'
            << std::string_view(glyph.Ink).substr(static_cast<std::size_t>(r) * glyph.Width,
                                                  glyph.Width)
            << '"';
    }
    out << "},\n";
}

std::string Header(const std::string& fontFile, int cellHeight, std::string_view characters) {
    FreeTypeFace face(fontFile);
    std::ostringstream out;
    out << "// Generated at build time by graph2d-bake-glyphs from "
        << std::filesystem::path(fontFile).filename().string() << "; do not edit.\n"
        << "// FreeType rendered each glyph in monochrome for a " << cellHeight
        << "-pixel cell; '#' is ink.\n"
        << "#pragma once\n\n"
        << "#include \"raster/GlyphTable.h\"\n\n"
        << "#include <array>\n\n"
        << "namespace graph2d::baked {\n\n"
        << "inline constexpr int kCellHeight = " << cellHeight << ";\n"
        << "inline constexpr int kAscent = " << face.Ascent(cellHeight) << ";\n\n"
        << "inline constexpr std::array<TBakedGlyph, " << characters.size() << "> kGlyphs{{\n";
    for (const char c : characters)
        WriteGlyph(out, face.Render(static_cast<unsigned char>(c), cellHeight));
    out << "}};\n\n} // namespace graph2d::baked\n";
    return out.str();
}

// The labels are plain ASCII; anything else, or a character twice, is a
// mistake in the build's settings.
bool PrintableAndDistinct(std::string_view characters) {
    for (std::size_t i = 0; i < characters.size(); ++i)
        if (characters[i] < 0x20 || characters[i] > 0x7E || characters.find(characters[i]) != i)
            return false;
    return !characters.empty();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: graph2d-bake-glyphs FONT_FILE CELL_HEIGHT CHARACTERS OUTPUT_HEADER\n";
        return 2;
    }
    const std::string fontFile = argv[1];
    const int cellHeight = std::atoi(argv[2]);
    const std::string_view characters = argv[3];
    const std::string output = argv[4];
    if (cellHeight < 1 || cellHeight > 200) {
        std::cerr << "graph2d-bake-glyphs: the cell height must be 1 to 200 pixels, not '"
                  << argv[2] << "'\n";
        return 2;
    }
    if (!PrintableAndDistinct(characters)) {
        std::cerr << "graph2d-bake-glyphs: the characters must be distinct printable ASCII\n";
        return 2;
    }
    try {
        const std::string text = Header(fontFile, cellHeight, characters);
        // Written whole, so a failed run leaves no half table behind.
        const std::string partial = output + ".partial";
        {
            std::ofstream file(partial, std::ios::binary);
            file << text;
            if (!file.flush())
                throw std::runtime_error("cannot write " + partial);
        }
        std::filesystem::rename(partial, output);
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "graph2d-bake-glyphs: " << error.what() << '\n';
        return 1;
    }
}
