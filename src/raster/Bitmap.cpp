/*
 * Resizes the pixel block and loads colour-table entries; neither operation touches the other's
 * data.
 */
#include "raster/Bitmap.h"

#include <algorithm>

namespace graph2d {

void Bitmap::SetSize(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == width_ && height == height_)
        return;
    // Keep what the old picture and the new one share, top-left anchored.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) *
                                     static_cast<std::size_t>(height));
    // Rows are copied one by one because the stride changes: growing from 2 to 3 columns moves row
    // 1 from offset 2 to 3.
    const int keepWidth = std::min(width, width_);
    const int keepHeight = std::min(height, height_);
    for (int row = 0; row < keepHeight; ++row)
        std::copy_n(pixels_.begin() + static_cast<std::ptrdiff_t>(row) * width_, keepWidth,
                    pixels.begin() + static_cast<std::ptrdiff_t>(row) * width);
    pixels_ = std::move(pixels);
    width_ = width;
    height_ = height;
}

int Bitmap::SetColorTable(int first, int count, const TRgbQuad* entries) {
    const int size = static_cast<int>(colors_.size());
    // Comparing with size - first cannot overflow as first + count could; from index 250, 6
    // entries fit and 7 are refused whole.
    if (first < 0 || count <= 0 || first >= size || count > size - first || entries == nullptr)
        return 0;
    std::copy_n(entries, count, colors_.begin() + first);
    return count;
}

} // namespace graph2d
