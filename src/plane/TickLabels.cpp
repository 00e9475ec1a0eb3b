#include "plane/TickLabels.h"

#include <algorithm>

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

std::array<int, 10> DigitAdvances(BitmapCanvas& Canvas) {
    std::array<int, 10> advances{};
    for (int d = 0; d < 10; ++d) {
        const char text[] = {static_cast<char>('0' + d), '\0'};
        advances[d] = Canvas.TextWidth(text);
    }
    return advances;
}

} // namespace

TickLabels::TickLabels(BitmapCanvas& Canvas)
    : TickLabels(DigitAdvances(Canvas), Canvas.TextWidth("-")) {}

TickLabels::TickLabels(const std::array<int, 10>& Digits, int Minus)
    : digit_(Digits), minus_(Minus), widestDigit_(*std::max_element(Digits.begin(), Digits.end())),
      widestLeadingDigit_(*std::max_element(Digits.begin() + 1, Digits.end())) {}

int TickLabels::DigitsWidth(std::uint64_t Magnitude) const {
    int width = digit_[Magnitude % 10];
    while ((Magnitude /= 10) != 0)
        width += digit_[Magnitude % 10];
    return width;
}

int TickLabels::WidthOf(std::int64_t k) const {
    return (k < 0 ? minus_ : 0) + DigitsWidth(MagnitudeOf(k));
}

// The widest digits among the magnitudes Prefix * 10^Exponent up to the next
// multiple: the prefix's digits and Exponent widest ones after it; a prefix 0
// leaves the length free, and a number's first digit is no 0 unless it is 0.
int TickLabels::MostWithin(std::uint64_t Prefix, int Exponent) const {
    if (Prefix != 0)
        return DigitsWidth(Prefix) + Exponent * widestDigit_;
    if (Exponent == 0)
        return digit_[0];
    return std::max(digit_[0], widestLeadingDigit_ + (Exponent - 1) * widestDigit_);
}

// Descends the decimal blocks that meet Low..High, the most promising first;
// a block whose widest digits are not wider than Width is passed over whole.
std::optional<std::uint64_t> TickLabels::Search(std::uint64_t Prefix, int Exponent,
                                                std::uint64_t Low, std::uint64_t High, int Width,
                                                bool Largest) const {
    const std::uint64_t first = Prefix * kPowersOfTen[Exponent];
    const std::uint64_t last = first + (kPowersOfTen[Exponent] - 1);
    if (last < Low || first > High || MostWithin(Prefix, Exponent) <= Width)
        return std::nullopt;
    if (Exponent == 0)
        return Prefix;
    for (int i = 0; i < 10; ++i) {
        const std::uint64_t d = Largest ? 9 - i : i;
        if (const auto found = Search(Prefix * 10 + d, Exponent - 1, Low, High, Width, Largest))
            return found;
    }
    return std::nullopt;
}

std::optional<std::uint64_t> TickLabels::FindDigitsWider(std::uint64_t Low, std::uint64_t High,
                                                         int Width, bool Largest) const {
    for (int i = 0; i < 10; ++i) {
        const std::uint64_t d = Largest ? 9 - i : i;
        if (const auto found = Search(d, kMostDigits - 1, Low, High, Width, Largest))
            return found;
    }
    return std::nullopt;
}

std::optional<std::int64_t> TickLabels::LastWider(std::int64_t First, std::int64_t Last,
                                                  int Width) const {
    if (First > Last)
        return std::nullopt;
    // The ticks from 0 up, the latest first; then the negative ones, whose
    // latest has the smallest magnitude.
    if (Last >= 0) {
        const std::int64_t from = std::max<std::int64_t>(First, 0);
        if (const auto found = FindDigitsWider(static_cast<std::uint64_t>(from),
                                               static_cast<std::uint64_t>(Last), Width, true))
            return static_cast<std::int64_t>(*found);
    }
    if (First < 0) {
        const std::int64_t to = std::min<std::int64_t>(Last, -1);
        if (const auto found =
                FindDigitsWider(MagnitudeOf(to), MagnitudeOf(First), Width - minus_, false))
            return -static_cast<std::int64_t>(*found - 1) - 1;
    }
    return std::nullopt;
}

std::vector<std::int64_t> TickLabels::LeftVisible(std::int64_t First, std::int64_t Last) const {
    // Each label found is wider than the one found before it, so there are
    // at most as many as there are label widths.
    std::vector<std::int64_t> shown{Last};
    std::int64_t k = Last;
    while (k > First) {
        const auto wider = LastWider(First, k - 1, WidthOf(k));
        if (!wider)
            break;
        k = *wider;
        shown.push_back(k);
    }
    std::reverse(shown.begin(), shown.end());
    return shown;
}

} // namespace graph2d
