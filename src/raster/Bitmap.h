#pragma once
// An 8-bit palette bitmap: one byte per pixel, an index into a 256-entry
// colour table. Rows are numbered from the top; a row is a writable run of
// Width() bytes, column 0 first. The rows lie one after the other in one
// block, so row 0 is also the whole picture, Width() bytes a row.

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace graph2d {

// One colour-table entry, in the order blue, green, red, reserved.
struct TRgbQuad {
    std::uint8_t Blue = 0;
    std::uint8_t Green = 0;
    std::uint8_t Red = 0;
    std::uint8_t Reserved = 0;
    friend bool operator==(const TRgbQuad&, const TRgbQuad&) = default;
};

using TColorTable = std::array<TRgbQuad, 256>;

// A platform call failed and the operating system gave no error code.
class PlatformLastError : public std::runtime_error {
  public:
    PlatformLastError() : std::runtime_error("A Win32 API function failed") {}
};

class Bitmap {
  public:
    // Resizes to width x height pixels (negative sizes count as 0); new pixels are 0.
    void SetSize(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }

    // Row `row` (0 is the top). The row must lie in 0 .. Height() - 1; any
    // other throws std::out_of_range. Inline: the rasteriser asks per pixel.
    std::uint8_t* ScanLine(int row) {
        CheckRow(row);
        return pixels_.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(width_);
    }
    const std::uint8_t* ScanLine(int row) const {
        CheckRow(row);
        return pixels_.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(width_);
    }

    // Loads `count` entries from index `first`; returns how many were loaded
    // (0 when the range does not fit the table).
    int SetColorTable(int first, int count, const TRgbQuad* entries);
    const TColorTable& ColorTable() const { return colors_; }

  private:
    void CheckRow(int row) const {
        if (row < 0 || row >= height_) [[unlikely]]
            throw std::out_of_range("Bitmap row out of range");
    }

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
    TColorTable colors_{};
};

} // namespace graph2d
