#pragma once
// Monochrome glyphs through FreeType, the way the plane's labels are drawn:
// one face, no anti-aliasing, the em scaled so that the face's ascender plus
// descender fill the cell. Used at build time only, by graph2d-bake-glyphs and
// by the test that compares the baked table with the installed font.

#include "raster/GlyphRecord.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace graph2d::glyph_baker {

// The face cannot be opened or lacks a glyph: what() names the file and the cause.
class FontError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// One glyph at one cell height, as the core's table holds it.
using TRasterGlyph = TGlyphRecord<std::string>;

class FreeTypeFace {
  public:
    // Opens the first face of `fontFile`. Throws FontError.
    explicit FreeTypeFace(std::string fontFile);
    ~FreeTypeFace();
    FreeTypeFace(const FreeTypeFace&) = delete;
    FreeTypeFace& operator=(const FreeTypeFace&) = delete;

    // Baseline distance from the top of a cell `cellHeight` pixels high.
    int Ascent(int cellHeight) const;
    // `code` rendered for a cell `cellHeight` (>= 1) pixels high. Throws
    // FontError when the face has no glyph for `code` or FreeType fails.
    TRasterGlyph Render(char32_t code, int cellHeight);

  private:
    struct TFreeType;
    std::string fontFile_;
    std::unique_ptr<TFreeType> ft_;
};

} // namespace graph2d::glyph_baker
