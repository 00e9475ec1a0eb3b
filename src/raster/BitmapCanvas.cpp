#include "raster/BitmapCanvas.h"

#include "raster/Utf8.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

namespace graph2d {

namespace {

// Products of two 32-bit spans need more than 64 bits.
__extension__ using Wide = __int128;

int SaturateInt(std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

} // namespace

BitmapCanvas::BitmapCanvas(Bitmap& bitmap) : bitmap_(bitmap) {}

std::uint8_t BitmapCanvas::NearestIndex(TColor colour) {
    const TColorTable& table = bitmap_.ColorTable();
    // A byte compare: the defaulted == would go entry by entry and field by field.
    static_assert(sizeof(TColorTable) == std::size_t{256} * 4);
    if (std::memcmp(table.data(), cachedTable_.data(), sizeof(TColorTable)) != 0) {
        cachedTable_ = table;
        cachedCount_ = 0;
        cachedNext_ = 0;
    }
    for (std::size_t i = 0; i < cachedCount_; ++i)
        if (cachedColours_[i].Colour == colour)
            return cachedColours_[i].Index;

    const int red = static_cast<int>(colour & 0xFF);
    const int green = static_cast<int>((colour >> 8) & 0xFF);
    const int blue = static_cast<int>((colour >> 16) & 0xFF);
    std::uint8_t best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (std::size_t i = 0; i < table.size(); ++i) {
        const int dr = table[i].Red - red;
        const int dg = table[i].Green - green;
        const int db = table[i].Blue - blue;
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) { // strict: the lowest index wins a tie
            bestDistance = distance;
            best = static_cast<std::uint8_t>(i);
        }
    }
    cachedColours_[cachedNext_] = {colour, best};
    cachedNext_ = (cachedNext_ + 1) % cachedColours_.size();
    cachedCount_ = std::min(cachedCount_ + 1, cachedColours_.size());
    return best;
}

void BitmapCanvas::MoveTo(int x, int y) {
    penPos_ = {x, y};
}

void BitmapCanvas::LineTo(int x, int y) {
    const TPoint from = penPos_;
    penPos_ = {x, y};
    if (from == penPos_)
        return;
    const std::uint8_t index = NearestIndex(Pen.Color);

    // Step along the longer span; the other coordinate is the start's plus the
    // exact offset rounded (a half away from the start). Only the steps whose
    // major coordinate lies on the bitmap are visited, so far ends cost nothing.
    const bool xMajor = std::abs(std::int64_t{x} - from.x) >= std::abs(std::int64_t{y} - from.y);
    const std::int64_t major0 = xMajor ? from.x : from.y;
    const std::int64_t minor0 = xMajor ? from.y : from.x;
    const std::int64_t majorSpan = (xMajor ? x : y) - major0;
    const std::int64_t minorSpan = (xMajor ? y : x) - minor0;
    const std::int64_t n = std::abs(majorSpan);
    const std::int64_t m = std::abs(minorSpan);
    const std::int64_t majorStep = majorSpan > 0 ? 1 : -1;
    const std::int64_t minorStep = minorSpan >= 0 ? 1 : -1;
    const std::int64_t majorLimit = xMajor ? bitmap_.Width() : bitmap_.Height();

    // Steps i in [0, n) with 0 <= major0 + majorStep * i < majorLimit.
    std::int64_t first = 0;
    std::int64_t last = n - 1;
    if (majorStep > 0) {
        first = std::max(first, -major0);
        last = std::min(last, majorLimit - 1 - major0);
    } else {
        first = std::max(first, major0 - (majorLimit - 1));
        last = std::min(last, major0);
    }
    if (first > last)
        return;
    // offset(i) = floor((2 i m + n) / 2n), kept as a quotient and a remainder
    // that each step adds 2m to; m <= n, so one carry at most per step.
    const Wide start = 2 * Wide{first} * m + n;
    auto offset = static_cast<std::int64_t>(start / (2 * Wide{n}));
    auto remainder = static_cast<std::int64_t>(start % (2 * Wide{n}));
    for (std::int64_t i = first; i <= last; ++i) {
        const std::int64_t major = major0 + majorStep * i;
        const std::int64_t minor = minor0 + minorStep * offset;
        const std::int64_t px = xMajor ? major : minor;
        const std::int64_t py = xMajor ? minor : major;
        if (py >= 0 && py < bitmap_.Height() && px >= 0 && px < bitmap_.Width())
            bitmap_.ScanLine(static_cast<int>(py))[px] = index;
        remainder += 2 * m;
        if (remainder >= 2 * n) {
            remainder -= 2 * n;
            ++offset;
        }
    }
}

int BitmapCanvas::TextWidth(std::string_view text) const {
    std::int64_t width = 0;
    for (const char32_t code : DecodeUtf8(text))
        width += BakedGlyph(code, Font.Height).Advance;
    return SaturateInt(width);
}

void BitmapCanvas::TextOut(int x, int y, std::string_view text) {
    const int height = Font.Height;
    const std::u32string codes = DecodeUtf8(text);
    std::vector<const TBakedGlyph*> glyphs;
    glyphs.reserve(codes.size());
    std::int64_t width = 0;
    for (const char32_t code : codes) {
        glyphs.push_back(&BakedGlyph(code, height));
        width += glyphs.back()->Advance;
    }

    // The box, clipped to the bitmap, in the brush colour.
    const std::int64_t left = std::max<std::int64_t>(x, 0);
    const std::int64_t right = std::min<std::int64_t>(std::int64_t{x} + width, bitmap_.Width());
    const std::int64_t top = std::max<std::int64_t>(y, 0);
    const std::int64_t bottom = std::min<std::int64_t>(std::int64_t{y} + height, bitmap_.Height());
    if (left < right && top < bottom) {
        const std::uint8_t brush = NearestIndex(Brush.Color);
        for (std::int64_t r = top; r < bottom; ++r)
            std::fill_n(bitmap_.ScanLine(static_cast<int>(r)) + left, right - left, brush);

        // The ink, clipped to the same box.
        const std::uint8_t ink = NearestIndex(Font.Color);
        const std::int64_t baseline = std::int64_t{y} + BakedFace().Ascent;
        std::int64_t pen = x;
        for (const TBakedGlyph* glyph : glyphs) {
            for (int gr = 0; gr < glyph->Rows; ++gr) {
                const std::int64_t r = baseline - glyph->Top + gr;
                if (r < top || r >= bottom)
                    continue;
                std::uint8_t* row = bitmap_.ScanLine(static_cast<int>(r));
                for (int gc = 0; gc < glyph->Width; ++gc) {
                    const std::int64_t c = pen + glyph->Left + gc;
                    if (c >= left && c < right && glyph->InkAt(gr, gc))
                        row[c] = ink;
                }
            }
            pen += glyph->Advance;
        }
    }
    penPos_ = {SaturateInt(std::int64_t{x} + width), y};
}

} // namespace graph2d
