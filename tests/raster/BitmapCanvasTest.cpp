/*
 * Checks how BitmapCanvas picks colour indices, draws lines and writes text on a 60 by 30 picture
 * of palette indices. The canvas tests share a fixture that gives the picture a known colour
 * table, draws through the canvas and then reads the picture itself back as a set of pixels, so an
 * expected shape is a plain set comparison. Nearest colours, lines and texts that must fail run as
 * tables of named rows over that fixture. The last test goes to the baked glyph table directly,
 * without a canvas.
 */
#include "raster/BitmapCanvas.h"
#include "number/Extended.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <utility>

using namespace graph2d;

namespace {

using PixelSet = std::set<std::pair<int, int>>;

// Columns x0 to x1 - 1 of rows y0 to y1 - 1.
PixelSet Box(int x0, int y0, int x1, int y1) {
    PixelSet box;
    // The end bounds are exclusive, so a size can simply be added to a corner: rows 8 to 18 are
    // the 10 rows 8 to 17. An empty range gives an empty set.
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            box.emplace(x, y);
    return box;
}

// n pixels down and to the right from (x0, y0).
PixelSet Diagonal(int x0, int y0, int n) {
    PixelSet line;
    for (int i = 0; i < n; ++i)
        line.emplace(x0 + i, y0 + i);
    return line;
}

// The entries that the fixture's pen and brush colours resolve to. Red stands at both 7 and 9, and
// the lower index wins.
constexpr std::uint8_t kRed = 7;
constexpr std::uint8_t kWhite = 12;

// A small picture of index 0 (black) with red at 7 and 9, white at 12 and
// blue at 20; every other entry is black.
class Canvas : public testing::Test {
  protected:
    void SetUp() override {
        picture_.SetSize(60, 30);
        TColorTable table{};
        // The fields run blue, green, red, so 255 in third place is red, while in first place, as
        // at entry 20, it is blue.
        table[7] = {0, 0, 255, 0};
        table[9] = {0, 0, 255, 0};
        table[12] = {255, 255, 255, 0};
        table[20] = {255, 0, 0, 0};
        picture_.SetColorTable(0, 256, table.data());
        canvas_.Pen.Color = clRed;
        canvas_.Font.Color = clRed;
        canvas_.Brush.Color = clWhite;
        // The one height the glyph table is baked for; any text test that wants ink has to keep
        // it.
        canvas_.Font.Height = 10;
    }

    // Finds drawn pixels by their being non-zero, so painting with index 0 would go unnoticed.
    // Tests must draw in colours that map to another entry, as red and white do here.
    PixelSet Changed() const {
        PixelSet found;
        for (int y = 0; y < picture_.Height(); ++y)
            for (int x = 0; x < picture_.Width(); ++x)
                if (picture_.ScanLine(y)[x] != 0)
                    found.emplace(x, y);
        return found;
    }

    // The picture must stay declared before the canvas: members are built in this order, and the
    // canvas is constructed from the picture.
    Bitmap picture_;
    BitmapCanvas canvas_{picture_};
};

struct NearestCase {
    const char* Name;
    TColor Colour;
    int Index;
};

// gtest finds this operator through the namespace of its argument, so it has to stay beside
// NearestCase. Without it a failing row would be shown as raw bytes.
std::ostream& operator<<(std::ostream& out, const NearestCase& c) {
    return out << "colour " << std::hex << c.Colour;
}

class CanvasColours : public Canvas, public testing::WithParamInterface<NearestCase> {};

} // namespace

TEST_P(CanvasColours, DrawsTheNearestEntryLowestFirst) {
    EXPECT_EQ(canvas_.NearestIndex(GetParam().Colour), GetParam().Index);
}

// Red is the low byte of a TColor, so 0x0000F0 is a red of 240, 15 short of entry 7. The greys sit
// on either side of the middle: 0x90 is 144, which is 111 from white and 144 from black, while
// 0x70 is 112, which is 143 from white and 112 from black.
INSTANTIATE_TEST_SUITE_P(
    Table, CanvasColours,
    testing::Values(NearestCase{"Red", clRed, 7}, NearestCase{"NearRed", 0x0000F0, 7},
                    NearestCase{"White", clWhite, 12}, NearestCase{"Blue", 0xFF0000, 20},
                    NearestCase{"Black", clBlack, 0}, NearestCase{"LightGrey", 0x909090, 12},
                    NearestCase{"DarkGrey", 0x707070, 0}),
    testing_support::RowName());

TEST_F(Canvas, AChangedColourTableIsSeen) {
    // This lookup has to come before the change: an answer remembered from the old table would
    // then still be 7 below.
    EXPECT_EQ(canvas_.NearestIndex(clRed), 7);
    const TRgbQuad red{0, 0, 255, 0};
    picture_.SetColorTable(3, 1, &red);
    EXPECT_EQ(canvas_.NearestIndex(clRed), 3);
}

struct CanvasLine {
    const char* Name;
    int X0, Y0, X1, Y1;
    PixelSet Pixels;
};

std::ostream& operator<<(std::ostream& out, const CanvasLine& c) {
    return out << c.Name;
}

class CanvasLines : public Canvas, public testing::WithParamInterface<CanvasLine> {};

// The end pixel is left out but the pen still moves onto it, so a following LineTo would begin
// there without painting the joint twice.
TEST_P(CanvasLines, CoverTheStartAndStopBeforeTheEnd) {
    const CanvasLine& c = GetParam();
    canvas_.MoveTo(c.X0, c.Y0);
    canvas_.LineTo(c.X1, c.Y1);
    // Sets ignore order, so the rows may list their pixels in drawing direction. This settles
    // which pixels changed; the loop after it settles their colour.
    EXPECT_EQ(Changed(), c.Pixels);
    for (const auto& [x, y] : c.Pixels)
        EXPECT_EQ(picture_.ScanLine(y)[x], kRed);
    // The pen takes the requested end, not the clipped one: after the row ending at x = 70 it
    // stands at 70, outside the picture. The extra parentheses keep the comma in the braces from
    // splitting the macro's arguments.
    EXPECT_EQ(canvas_.PenPos(), (BitmapCanvas::TPoint{c.X1, c.Y1}));
}

// In "far_ends" the span is 2^32 - 1, more than an int holds, so the difference of the ends needs
// a wider type. In "in_from_above" the line reaches row 0 after 10 steps, at column 10, and the 10
// steps left before the end give the 10 pixels. For the slopes near a half, step 1 of 4/9 rounds
// to row 0 and step 1 of 5/9 to row 1.
INSTANTIATE_TEST_SUITE_P(
    Table, CanvasLines,
    testing::Values(
        CanvasLine{"right", 2, 3, 6, 3, {{2, 3}, {3, 3}, {4, 3}, {5, 3}}},
        CanvasLine{"left", 6, 3, 2, 3, {{6, 3}, {5, 3}, {4, 3}, {3, 3}}},
        CanvasLine{"down", 4, 1, 4, 4, {{4, 1}, {4, 2}, {4, 3}}},
        CanvasLine{"up", 4, 4, 4, 1, {{4, 4}, {4, 3}, {4, 2}}},
        CanvasLine{"diagonal", 0, 0, 4, 4, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        CanvasLine{"no_length", 5, 5, 5, 5, {}},
        CanvasLine{"clipped_left_and_right", -5, 2, 70, 2, Box(0, 2, 60, 3)},
        CanvasLine{"clipped_top_to_bottom", 1, -100, 1, 100, Box(1, 0, 2, 30)},
        CanvasLine{"far_ends", INT_MIN, 29, INT_MAX, 29, Box(0, 29, 60, 30)},
        CanvasLine{"end_just_off", 59, 0, 60, 0, {{59, 0}}},
        CanvasLine{"start_just_off", 60, 0, 57, 0, {{59, 0}, {58, 0}}},
        CanvasLine{"outside", -10, -10, -1, 50, {}},
        // Wholly beyond one edge: each side of the clip on its own.
        CanvasLine{"above_the_top", -5, -1, 70, -1, {}},
        CanvasLine{"below_the_bottom", -5, 30, 70, 30, {}},
        CanvasLine{"left_of_the_left", -1, -5, -1, 40, {}},
        CanvasLine{"right_of_the_right", 60, -5, 60, 40, {}},
        CanvasLine{"in_from_above", 0, -10, 20, 10, Diagonal(10, 0, 10)},
        // The minor coordinate is the exact offset rounded, a half
        // away from the start: slope 1/2 meets halves at odd steps.
        CanvasLine{"half_shallow", 0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}}},
        CanvasLine{"half_shallow_back", 4, 2, 0, 0, {{4, 2}, {3, 1}, {2, 1}, {1, 0}}},
        CanvasLine{"half_steep", 0, 0, 2, 4, {{0, 0}, {1, 1}, {1, 2}, {2, 3}}},
        CanvasLine{"half_steep_up", 0, 4, 2, 0, {{0, 4}, {1, 3}, {1, 2}, {2, 1}}},
        CanvasLine{"half_one_up", 0, 5, 4, 4, {{0, 5}, {1, 5}, {2, 4}, {3, 4}}},
        CanvasLine{"half_one_down", 0, 4, 4, 5, {{0, 4}, {1, 4}, {2, 5}, {3, 5}}},
        // Slopes either side of 1/2: 4/9 and 5/9.
        CanvasLine{"under_half",
                   0,
                   0,
                   9,
                   4,
                   {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}, {6, 3}, {7, 3}, {8, 4}}},
        CanvasLine{"over_half",
                   0,
                   0,
                   9,
                   5,
                   {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 3}, {6, 3}, {7, 4}, {8, 4}}},
        // The longer span leads: one more column, one more row.
        CanvasLine{"wider_by_one", 0, 0, 3, 2, {{0, 0}, {1, 1}, {2, 1}}},
        CanvasLine{"taller_by_one", 0, 0, 2, 3, {{0, 0}, {1, 1}, {1, 2}}}),
    [](const testing::TestParamInfo<CanvasLine>& row) { return row.param.Name; });

TEST_F(Canvas, TextSitsOnABrushBoxFromItsTopLeftCorner) {
    const int width = canvas_.TextWidth("-12");
    // Widths are sums of the single advances, with no kerning between neighbours.
    EXPECT_EQ(width, canvas_.TextWidth("-") + canvas_.TextWidth("1") + canvas_.TextWidth("2"));
    ASSERT_GT(width, 5);
    canvas_.TextOut(5, 8, "-12");
    EXPECT_EQ(Changed(), Box(5, 8, 5 + width, 18));
    int ink = 0;
    for (const auto& [x, y] : Changed()) {
        const std::uint8_t p = picture_.ScanLine(y)[x];
        // Fatal, so a wrong index stops the test at the first bad pixel instead of reporting the
        // whole box.
        ASSERT_TRUE(p == kRed || p == kWhite) << x << ", " << y;
        ink += p == kRed;
    }
    EXPECT_GT(ink, 0);
    // Text moves the pen right by its width and leaves it at the top of the cell, not on the
    // baseline.
    EXPECT_EQ(canvas_.PenPos(), (BitmapCanvas::TPoint{5 + width, 8}));
}

// The ink of "-1" read off the baked DejaVu Sans table: the baseline 8 rows
// below the top; "-" (advance 3) has its ink 1 column right of its pen and 3
// rows above the baseline, "1" (advance 6) 2 columns right of its pen, 7 rows
// high, a flag at the top and a foot 3 columns wide.
TEST_F(Canvas, InkStartsAtEachGlyphsLeftBearing) {
    canvas_.TextOut(5, 8, "-1");
    PixelSet ink;
    for (const auto& [x, y] : Changed())
        if (picture_.ScanLine(y)[x] == kRed)
            ink.emplace(x, y);
    // The baseline is row 8 + 8 = 16, so the dash lies at 16 - 3 = 13 and the digit fills the 7
    // rows 9 to 15. The digit's pen is at 5 + 3 = 8, which puts its leftmost ink at column 10.
    const PixelSet expected{{6, 13},  {7, 13},                       // "-", pen at 5
                            {10, 9},  {11, 9},                       // "1", pen at 8: flag
                            {11, 10}, {11, 11}, {11, 12}, {11, 13},  // stem
                            {11, 14}, {10, 15}, {11, 15}, {12, 15}}; // foot
    EXPECT_EQ(ink, expected);
    // The box spans both advances, 5 + 3 + 6 = 14, whatever columns the ink uses.
    EXPECT_EQ(Changed(), Box(5, 8, 14, 18));
}

TEST_F(Canvas, BlanksClearABoxWithoutInk) {
    const int width = canvas_.TextWidth("    ");
    EXPECT_EQ(width, 4 * canvas_.TextWidth(" "));
    canvas_.TextOut(2, 2, "    ");
    EXPECT_EQ(Changed(), Box(2, 2, 2 + width, 12));
    for (const auto& [x, y] : Changed())
        EXPECT_EQ(picture_.ScanLine(y)[x], kWhite);
}

TEST_F(Canvas, TextIsClippedAtTheEdges) {
    const int width = canvas_.TextWidth("88");
    canvas_.TextOut(-3, -4, "88");
    // The cell covers rows -4 to 5 and starts 3 columns off the left edge, which leaves rows 0 to
    // 5 and width - 3 columns.
    EXPECT_EQ(Changed(), Box(0, 0, width - 3, 6));
    canvas_.TextOut(58, 25, "88");
    EXPECT_EQ(Changed().count({59, 29}), 1u);
    const PixelSet before = Changed();
    canvas_.TextOut(1000, 1000, "8");
    // Adding the text width to this x would overflow an int, so clipping has to cope with extreme
    // positions.
    canvas_.TextOut(INT_MAX - 1, INT_MIN, "88");
    canvas_.TextOut(3, 3, "");
    EXPECT_EQ(Changed(), before);
}

struct UnbakedCase {
    const char* Name;
    const char* Text;
    int Height;
    const char* Named; // what the error must name
};

std::ostream& operator<<(std::ostream& out, const UnbakedCase& c) {
    return out << c.Name;
}

class CanvasUnbakedText : public Canvas, public testing::WithParamInterface<UnbakedCase> {};

// A text is all or nothing: one missing glyph must stop it before the first pixel is painted or
// the pen moves. "12e" shows this, since its digits could have been drawn.
TEST_P(CanvasUnbakedText, IsAClearErrorAndNothingIsDrawn) {
    const UnbakedCase& c = GetParam();
    canvas_.Font.Height = c.Height;
    canvas_.MoveTo(3, 4);
    try {
        canvas_.TextOut(1, 1, c.Text);
        FAIL() << "no error";
    } catch (const FloatingPointFault&) {
        FAIL() << "a missing glyph is not a floating-point fault";
    } catch (const GlyphNotBakedError& error) {
        EXPECT_NE(std::string(error.what()).find(c.Named), std::string::npos) << error.what();
    }
    EXPECT_THROW(canvas_.TextWidth(c.Text), GlyphNotBakedError);
    EXPECT_TRUE(Changed().empty());
    EXPECT_EQ(canvas_.PenPos(), (BitmapCanvas::TPoint{3, 4}));
}

// The bytes C4 9B are UTF-8 for one character, 4 * 64 + 27 = 283 or U+011B, so the error names the
// decoded code point and not a byte.
INSTANTIATE_TEST_SUITE_P(
    Table, CanvasUnbakedText,
    testing::Values(UnbakedCase{"letter", "x", 10, "'x' (U+0078)"},
                    UnbakedCase{"letter_after_digits", "12e", 10, "'e' (U+0065)"},
                    UnbakedCase{"non_ascii", "1\xC4\x9B", 10, "U+011B"},
                    UnbakedCase{"control", "1\n", 10, "U+000A"},
                    UnbakedCase{"other_height", "1", 20, "at 20 pixels"},
                    UnbakedCase{"zero_height", "1", 0, "at 0 pixels"}),
    [](const testing::TestParamInfo<UnbakedCase>& row) { return row.param.Name; });

TEST(GlyphTable, HoldsEveryCharacterOfTheLabelsAtTheirHeight) {
    EXPECT_EQ(BakedFace().CellHeight, 10);
    for (const char c : std::string("0123456789-* ")) {
        // The cast goes through unsigned char because plain char may be signed, and a negative
        // value would widen to a wrong code.
        const TBakedGlyph& glyph = BakedGlyph(static_cast<unsigned char>(c), 10);
        EXPECT_GT(glyph.Advance, 0) << c;
        const bool inked = glyph.Ink.find('#') != std::string_view::npos;
        EXPECT_EQ(inked, c != ' ') << c; // every character but the blank has ink
    }
}
