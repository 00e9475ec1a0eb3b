#pragma once
// Which of the labels of a run of ticks on one pixel stay visible. Every label
// of a run sits on the same corner in a box as wide as its text, each drawn
// over the one before, so a label shows only where no later one covers it:
// only the labels wider than every later label of the run leave a mark.

#include "raster/BitmapCanvas.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace graph2d {

class TickLabels {
  public:
    // Reads the advances of "-" and the ten digits at the canvas's font; a
    // label's width is the sum of its characters' advances, as TextOut boxes it.
    explicit TickLabels(BitmapCanvas& canvas);
    // The same from given advances of the digits 0 to 9 and of "-".
    TickLabels(const std::array<int, 10>& digits, int minus);

    // Box width in pixels of the label of tick k.
    int WidthOf(std::int64_t k) const;

    // The ticks of `first`..`last` (`first` <= `last`) whose labels stay
    // visible when every label of the run is drawn in turn, in rising order;
    // `last` always.
    // Bounded time: at most one search over the decimal digits per result.
    std::vector<std::int64_t> LeftVisible(std::int64_t first, std::int64_t last) const;

  private:
    // The last tick of `first`..`last` whose label is wider than `width`, if any.
    std::optional<std::int64_t> LastWider(std::int64_t first, std::int64_t last, int width) const;
    // Among the magnitudes `low`..`high`, the largest (or smallest) whose
    // digits are wider than `width`, if any.
    std::optional<std::uint64_t> FindDigitsWider(std::uint64_t low, std::uint64_t high, int width,
                                                 bool largest) const;
    std::optional<std::uint64_t> Search(std::uint64_t prefix, int exponent, std::uint64_t low,
                                        std::uint64_t high, int width, bool largest) const;
    int DigitsWidth(std::uint64_t magnitude) const;
    int MostWithin(std::uint64_t prefix, int exponent) const;

    std::array<int, 10> digit_{};
    int minus_ = 0;
    int widestDigit_ = 0;
    int widestLeadingDigit_ = 0; // of 1 to 9, which may lead a number
};

} // namespace graph2d
