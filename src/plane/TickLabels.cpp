#include "plane/TickLabels.h"

#include <algorithm>
#include <string_view>

namespace graph2d {

namespace {

// 10^Exponent for Exponent 0 to 19, all within 64 bits.
constexpr std::array<std::uint64_t, 20> kPowersOfTen = [] {
    std::array<std::uint64_t, 20> powers{};
    std::uint64_t p = 1;
    for (std::uint64_t& power : powers) {
        power = p;
        p *= 10;
    }
    return powers;
}();

// Every magnitude of a 64-bit tick index, up to 2^63, has at most 19 digits.
constexpr int kMostDigits = 19;

std::uint64_t MagnitudeOf(std::int64_t k) {
    return k >= 0 ? static_cast<std::uint64_t>(k) : static_cast<std::uint64_t>(-(k + 1)) + 1;
}

std::array<int, 10> DigitAdvances(BitmapCanvas& canvas) {
    std::array<int, 10> advances{};
    for (int d = 0; d < 10; ++d) {
        const char digit = static_cast<char>('0' + d);
        advances[d] = canvas.TextWidth(std::string_view(&digit, 1));
    }
    return advances;
}

} // namespace

TickLabels::TickLabels(BitmapCanvas& canvas)
    : TickLabels(DigitAdvances(canvas), canvas.TextWidth("-")) {}

TickLabels::TickLabels(const std::array<int, 10>& digits, int minus)
    : digit_(digits), minus_(minus), widestDigit_(*std::max_element(digits.begin(), digits.end())),
      widestLeadingDigit_(*std::max_element(digits.begin() + 1, digits.end())) {}

int TickLabels::DigitsWidth(std::uint64_t magnitude) const {
    int width = digit_[magnitude % 10];
    while ((magnitude /= 10) != 0)
        width += digit_[magnitude % 10];
    return width;
}

int TickLabels::WidthOf(std::int64_t k) const {
    return (k < 0 ? minus_ : 0) + DigitsWidth(MagnitudeOf(k));
}

// The widest digits among the magnitudes `prefix` * 10^`exponent` up to the
// next multiple: the prefix's digits and `exponent` widest ones after it; a prefix 0
// leaves the length free, and a number's first digit is no 0 unless it is 0.
int TickLabels::MostWithin(std::uint64_t prefix, int exponent) const {
    if (prefix != 0)
        return DigitsWidth(prefix) + exponent * widestDigit_;
    if (exponent == 0)
        return digit_[0];
    return std::max(digit_[0], widestLeadingDigit_ + (exponent - 1) * widestDigit_);
}

// Descends the decimal blocks that meet `low`..`high`, the most promising
// first; a block whose widest digits are not wider than `width` is passed over
// whole.
std::optional<std::uint64_t> TickLabels::Search(std::uint64_t prefix, int exponent,
                                                std::uint64_t low, std::uint64_t high, int width,
                                                bool largest) const {
    const std::uint64_t first = prefix * kPowersOfTen[exponent];
    const std::uint64_t last = first + (kPowersOfTen[exponent] - 1);
    if (last < low || first > high || MostWithin(prefix, exponent) <= width)
        return std::nullopt;
    if (exponent == 0)
        return prefix;
    for (int i = 0; i < 10; ++i) {
        const std::uint64_t d = largest ? 9 - i : i;
        if (const auto found = Search(prefix * 10 + d, exponent - 1, low, high, width, largest))
            return found;
    }
    return std::nullopt;
}

std::optional<std::uint64_t> TickLabels::FindDigitsWider(std::uint64_t low, std::uint64_t high,
                                                         int width, bool largest) const {
    for (int i = 0; i < 10; ++i) {
        const std::uint64_t d = largest ? 9 - i : i;
        if (const auto found = Search(d, kMostDigits - 1, low, high, width, largest))
            return found;
    }
    return std::nullopt;
}

std::optional<std::int64_t> TickLabels::LastWider(std::int64_t first, std::int64_t last,
                                                  int width) const {
    if (first > last)
        return std::nullopt;
    // The ticks from 0 up, the latest first; then the negative ones, whose
    // latest has the smallest magnitude.
    if (last >= 0) {
        const std::int64_t from = std::max<std::int64_t>(first, 0);
        if (const auto found = FindDigitsWider(static_cast<std::uint64_t>(from),
                                               static_cast<std::uint64_t>(last), width, true))
            return static_cast<std::int64_t>(*found);
    }
    if (first < 0) {
        const std::int64_t to = std::min<std::int64_t>(last, -1);
        if (const auto found =
                FindDigitsWider(MagnitudeOf(to), MagnitudeOf(first), width - minus_, false))
            return -static_cast<std::int64_t>(*found - 1) - 1;
    }
    return std::nullopt;
}

std::vector<std::int64_t> TickLabels::LeftVisible(std::int64_t first, std::int64_t last) const {
    // Each label found is wider than the one found before it, so there are
    // at most as many as there are label widths.
    std::vector<std::int64_t> shown{last};
    std::int64_t k = last;
    while (k > first) {
        const auto wider = LastWider(first, k - 1, WidthOf(k));
        if (!wider)
            break;
        k = *wider;
        shown.push_back(k);
    }
    std::reverse(shown.begin(), shown.end());
    return shown;
}

} // namespace graph2d
