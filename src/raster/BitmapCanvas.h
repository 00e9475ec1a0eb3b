#pragma once
// A drawing surface over a palette bitmap, with the few operations the plane
// draws its axes and labels with: pen, brush and font attributes, lines, and
// text on a filled box. Colours are RGB values drawn as the nearest entry of
// the bitmap's colour table, so only palette colours ever appear.

#include "raster/Bitmap.h"
#include "raster/GlyphTable.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace graph2d {

// An RGB colour laid out as $00BBGGRR.
using TColor = std::uint32_t;
inline constexpr TColor clBlack = 0x000000, clRed = 0x0000FF, clWhite = 0xFFFFFF;

class BitmapCanvas {
  public:
    // Lines are one pixel wide, the only width the plot draws, so the pen has
    // no width to set.
    struct TPen {
        TColor Color = clBlack;
    };
    struct TBrush {
        TColor Color = clWhite; // always solid: every text sits on a filled box
    };
    struct TFont {
        TColor Color = clBlack;
        // Cell height in pixels (ascent plus descent); text is drawn from the
        // baked glyph table, which holds one height, the labels'.
        int Height = kLabelCellHeight;
    };
    struct TPoint {
        int x = 0;
        int y = 0;
        friend bool operator==(const TPoint&, const TPoint&) = default;
    };

    TPen Pen;
    TBrush Brush;
    TFont Font;

    // Draws on `bitmap`, which must outlive the canvas.
    explicit BitmapCanvas(Bitmap& bitmap);
    ~BitmapCanvas() = default;
    BitmapCanvas(const BitmapCanvas&) = delete;
    BitmapCanvas& operator=(const BitmapCanvas&) = delete;

    TPoint PenPos() const { return penPos_; }
    void MoveTo(int x, int y);
    // Line in the pen colour from the pen position towards (x, y): the start
    // pixel and every pixel up to, not including, (x, y); clipped at the
    // edges. The pen ends at (x, y).
    void LineTo(int x, int y);

    // Writes UTF-8 `text` with the top-left corner of its cell at (x, y), on a
    // box of the brush colour (TextWidth x Font.Height) that also clips the
    // ink. The pen moves to (x + TextWidth, y). Throws GlyphNotBakedError,
    // before drawing anything, for a character or height the table lacks.
    void TextOut(int x, int y, std::string_view text);
    // Advance width of `text` in pixels at the current font height. Throws
    // GlyphNotBakedError as TextOut does.
    int TextWidth(std::string_view text) const;

    // The colour-table index a colour is drawn with: the nearest entry, the
    // lowest index among equals.
    std::uint8_t NearestIndex(TColor colour);

  private:
    Bitmap& bitmap_;
    TPoint penPos_;
    // Colours resolved lately, valid while the colour table equals cachedTable_.
    struct TCachedColour {
        TColor Colour = 0;
        std::uint8_t Index = 0;
    };
    std::array<TCachedColour, 4> cachedColours_{};
    std::size_t cachedCount_ = 0;
    std::size_t cachedNext_ = 0;
    TColorTable cachedTable_{};
};

} // namespace graph2d
