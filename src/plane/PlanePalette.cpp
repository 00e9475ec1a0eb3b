#include "plane/Graph2d_256_2005.h"

#include <cstring>

namespace graph2d {

namespace {

// A 6 x 6 x 6 colour cube (red fastest, then green, then blue) in entries 0 to
// 215, built by stepping the three levels by 51; entries 216 to 255 are white.
TColorTable BuildPlanePalette() {
    TColorTable table{};
    int red = 0;
    int green = 0;
    int blue = 0;
    for (std::size_t i = 0; i < 216; ++i) {
        table[i] = {static_cast<std::uint8_t>(blue), static_cast<std::uint8_t>(green),
                    static_cast<std::uint8_t>(red), 0};
        red += 51;
        if (red > 255) {
            red = 0;
            green += 51;
            if (green > 255) {
                green = 0;
                blue += 51;
            }
        }
    }
    for (std::size_t i = 216; i < table.size(); ++i)
        table[i] = {255, 255, 255, 0};
    return table;
}

} // namespace

void TDraw2D::InitPlane(std::int32_t width, std::int32_t height) {
    // A new bitmap of its own; ours is always 8 bits per pixel and keeps its
    // place, so format and alignment need no steps.
    Image1.Picture = Bitmap{};
    Image1.Picture.SetSize(width, height);

    const TColorTable palette = BuildPlanePalette();
    if (Image1.Picture.SetColorTable(0, static_cast<int>(palette.size()), palette.data()) == 0)
        throw PlatformLastError();

    // Our bitmap needs no redraw onto itself to take the new colours. The image
    // takes the bitmap's size, so a negative size counts as 0 for both.
    Image1.Width = Image1.Picture.Width();
    Image1.Height = Image1.Picture.Height();
    ClearPlane(kBackgroundIndex);
    Image1.Repaint();
    if (OnShow)
        OnShow();
}

void TDraw2D::ClearPlane(std::uint8_t index) {
    // The bitmap's own size bounds the writes, whatever the image's size says.
    const Bitmap& picture = Image1.Picture;
    for (int row = 0; row < picture.Height(); ++row) {
        CurrentRow = Image1.Picture.ScanLine(row);
        std::memset(CurrentRow, index, static_cast<std::size_t>(picture.Width()));
    }
}

} // namespace graph2d
