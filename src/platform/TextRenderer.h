#pragma once
// Monochrome text through FreeType: one font face, glyphs rendered without
// anti-aliasing and cached per cell height, so a glyph is rasterised once.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace graph2d {

// The file of the system's plain sans-serif face, found through fontconfig
// (DejaVu Sans where installed). Throws FontUnavailableError when none is found.
std::string FindSansSerifFontFile();

// Code points of UTF-8 text; a byte that starts no valid sequence stands for itself.
std::u32string DecodeUtf8(std::string_view text);

class TextRenderer {
  public:
    // One glyph at one cell height: its ink as one byte (0 or 1) per pixel.
    struct TGlyph {
        int Left = 0;  // ink's first column, from the pen position
        int Top = 0;   // ink's first row, upwards from the baseline
        int Width = 0; // ink size in pixels
        int Rows = 0;
        int Advance = 0; // pen step in pixels
        std::vector<std::uint8_t> Ink;
    };

    // Opens the face in `fontFile`; empty means FindSansSerifFontFile().
    // Throws FontUnavailableError when the face cannot be opened.
    explicit TextRenderer(const std::string& fontFile);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    const std::string& FontFile() const { return fontFile_; }
    // Baseline distance from the top of a cell `cellHeight` pixels high.
    int Ascent(int cellHeight) const;
    const TGlyph& Glyph(char32_t code, int cellHeight);

  private:
    struct TFreeType;
    std::string fontFile_;
    std::unique_ptr<TFreeType> ft_;
    int sizedFor_ = 0; // cell height the face is currently sized for
    std::unordered_map<std::uint64_t, TGlyph> glyphs_;
};

} // namespace graph2d
