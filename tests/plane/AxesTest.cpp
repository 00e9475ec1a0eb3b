#include "PlaneTestSupport.h"
#include "plane/AxisTicks.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

using namespace graph2d;
using namespace graph2d::test;

namespace {

constexpr int kSize = 500;

// A rectangle of the picture that one drawing element covers.
struct Element {
    enum class TKind { Line, Label, Blank };
    TKind Kind;
    int x, y, W, H;
    std::string Text;
};

class Axes : public testing::Test {
  protected:
    void SetUp() override {
        plane_.InitPlane(kSize, kSize);
        plane_.Image1.Canvas.Font.Height = 10;
    }

    static Element Line(int x, int y, int w, int h) {
        return {Element::TKind::Line, x, y, w, h, ""};
    }
    Element Label(int x, int y, const std::string& text) const {
        return {Element::TKind::Label, x, y, plane_.Image1.Canvas.TextWidth(text), 10, text};
    }
    Element Blank(int x, int y, const std::string& text) const {
        return {Element::TKind::Blank, x, y, plane_.Image1.Canvas.TextWidth(text), 10, text};
    }

    // Lines are red; labels are white boxes holding red ink; nothing else changed.
    void ExpectPicture(const std::vector<Element>& elements) {
        std::vector<bool> covered(static_cast<std::size_t>(kSize) * kSize, false);
        for (const Element& e : elements) {
            int red = 0;
            for (int y = std::max(e.y, 0); y < std::min(e.y + e.H, kSize); ++y)
                for (int x = std::max(e.x, 0); x < std::min(e.x + e.W, kSize); ++x) {
                    covered[y * kSize + x] = true;
                    const std::uint8_t p = PixelAt(plane_, x, y);
                    red += p == kRedIndex;
                    if (e.Kind == Element::TKind::Line) {
                        ASSERT_EQ(p, kRedIndex) << "line at (" << x << ", " << y << ")";
                    } else {
                        ASSERT_TRUE(p == kWhiteIndex || p == kRedIndex)
                            << "box of \"" << e.Text << "\" at (" << x << ", " << y << ") holds "
                            << int{p};
                    }
                }
            if (e.Kind == Element::TKind::Label) {
                EXPECT_GT(red, 0) << "no ink in \"" << e.Text << "\" at (" << e.x << ", " << e.y
                                  << ")";
            }
        }
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                if (!covered[y * kSize + x]) {
                    ASSERT_EQ(PixelAt(plane_, x, y), kBackgroundIndex)
                        << "stray pixel at (" << x << ", " << y << ")";
                }
    }

    std::vector<Element> DefaultAxisX() {
        return {Line(0, 417, 500, 1),  Line(125, 414, 1, 6), Line(250, 414, 1, 6),
                Label(128, 422, "-1"), Label(253, 422, "0"), Label(460, 422, "*10"),
                Label(480, 418, "0")};
    }

    std::vector<Element> DefaultAxisY() {
        // From row 500 (off the picture) up to row 1: the end pixel (250, 0) is left out.
        std::vector<Element> elements{Line(250, 1, 1, 499)};
        // Tick k's row: 1250/3 - 50k/3 rounded, for k from -4 to 23.
        constexpr std::array<int, 28> kRows{483, 467, 450, 433, 417, 400, 383, 367, 350, 333,
                                            317, 300, 283, 267, 250, 233, 217, 200, 183, 167,
                                            150, 133, 117, 100, 83,  67,  50,  33};
        for (int k = -4; k <= 23; ++k) {
            const int r = kRows[k + 4];
            elements.push_back(Line(247, r, 6, 1));
            elements.push_back(Label(225, r - 15, std::to_string(k)));
        }
        elements.push_back(Blank(255, 10, "    "));
        elements.push_back(Label(255, 10, "*10"));
        elements.push_back(Label(275, 3, "-1"));
        return elements;
    }

    TDraw2D plane_;
};

} // namespace

TEST_F(Axes, DefaultXAxis) {
    plane_.SetWindow(-2, 2, -0.5, 2.5);
    plane_.DrawAxisX(clRed, -2, 2, 0);
    ExpectPicture(DefaultAxisX());
    EXPECT_EQ(plane_.AxisFrom.x, -2.0);
    EXPECT_EQ(plane_.AxisTo.x, 2.0);
    EXPECT_EQ(plane_.Image1.Canvas.Brush.Color, clWhite);
    EXPECT_EQ(plane_.Image1.Canvas.Pen.Color, clRed);
    EXPECT_EQ(plane_.Image1.Canvas.Font.Color, clRed);
}

TEST_F(Axes, DefaultYAxis) {
    plane_.SetWindow(-2, 2, -0.5, 2.5);
    EXPECT_EQ(plane_.MapY(TickPosition(-4, 0.10000000000000005)), 483);
    EXPECT_EQ(plane_.MapY(TickPosition(0, 0.10000000000000005)), 417);
    EXPECT_EQ(plane_.MapY(TickPosition(23, 0.10000000000000005)), 33);
    plane_.DrawAxisY(clRed, -0.5, 2.5, 0);
    ExpectPicture(DefaultAxisY());
    EXPECT_EQ(plane_.AxisFrom.y, -0.5);
    EXPECT_EQ(plane_.AxisTo.y, 2.5);
}

TEST_F(Axes, BothDefaultAxesAsThePlotDrawsThem) {
    plane_.SetWindow(-2, 2, -0.5, 2.5);
    plane_.DrawAxisX(clRed, -2, 2, 0);
    plane_.DrawAxisY(clRed, -0.5, 2.5, 0);
    std::vector<Element> elements = DefaultAxisX();
    for (const Element& e : DefaultAxisY())
        elements.push_back(e);
    ExpectPicture(elements);
}

namespace {

struct RangeCase {
    const char* Name;
    double From;
    double To;
    std::set<int> Columns; // the marks' columns on the picture
};

class AxisRanges : public testing::TestWithParam<RangeCase> {};

std::ostream& operator<<(std::ostream& out, const RangeCase& c) {
    return out << c.From << " to " << c.To;
}

} // namespace

// The tick marks across the axis row, seen in the row three above it. The
// window is the range, so tick k of spacing s stands at column
// 500 (k s - from) / (to - from), rounded; ticks left of the window do not show.
TEST_P(AxisRanges, TickMarksStandAtTheTicksColumns) {
    const RangeCase& c = GetParam();
    TDraw2D plane;
    plane.InitPlane(kSize, kSize);
    plane.Image1.Canvas.Font.Height = 10;
    plane.SetWindow(c.From, c.To, -1, 1);
    plane.DrawAxisX(clRed, c.From, c.To, 0);

    std::set<int> marked;
    for (int x = 0; x < kSize; ++x)
        if (PixelAt(plane, x, 247) == kRedIndex)
            marked.insert(x);
    EXPECT_EQ(marked, c.Columns);
}

namespace {

// Columns from `first` by `step`, `count` of them.
std::set<int> Every(int first, int step, int count) {
    std::set<int> columns;
    for (int i = 0; i < count; ++i)
        columns.insert(first + i * step);
    return columns;
}

} // namespace

INSTANTIATE_TEST_SUITE_P(
    Table, AxisRanges,
    testing::Values(RangeCase{"ZeroToTen", 0, 10, Every(50, 50, 8)}, // ticks 1 to 8
                    RangeCase{"ZeroToFour", 0, 4, {125, 250}},       // ticks 1 and 2
                    RangeCase{"ThreeToSeven", 3, 7, {0, 125, 250}},  // 2 to 5; 2 is left of 3
                    RangeCase{"MinusTenToTen", -10, 10, Every(25, 25, 18)},      // -9 to 8
                    RangeCase{"MinusOneToOne", -1, 1, Every(25, 25, 18)},        // -9 to 8 tenths
                    RangeCase{"HundredToTwoHundred", 100, 200, Every(0, 50, 9)}, // 9 to 18 tens
                    RangeCase{"ZeroToTenTo31", 0, 1e31, Every(50, 50, 8)},       // 1 to 8
                    RangeCase{"FarFromZero", 1e10, 1e10 + 10, Every(0, 50, 9)}), // 1e10 - 1 on
    testing_support::RowName());

TEST_F(Axes, FarFromZeroTheLabelsCarryTheWholeIndex) {
    plane_.SetWindow(1e10, 1e10 + 10, -1, 1);
    plane_.DrawAxisX(clRed, 1e10, 1e10 + 10, 0);
    // Tick 10000000000 stands at column 0, its label three to the right.
    const Element label = Label(3, 255, "10000000000");
    for (int x = label.x; x < label.x + label.W; ++x)
        for (int y = label.y; y < label.y + label.H; ++y)
            ASSERT_NE(PixelAt(plane_, x, y), kBackgroundIndex);
}

struct FaultCase {
    const char* Name;
    bool Vertical;
    double From, To;
    double WindowX1, WindowX2;
    bool DivisionByZero; // else an invalid operation
    std::vector<Element> Line;
};

TEST_F(Axes, ReversedAndZeroWidthsDrawTheLineThenFault) {
    const std::vector<FaultCase> cases = {
        {"x reversed", false, 2, -2, -2, 2, true, {Line(1, 250, 499, 1)}},
        {"y reversed", true, 1, -1, -2, 2, true, {Line(250, 0, 1, 500)}},
        {"x zero width", false, 1, 1, -2, 2, false, {}}, // a line of no length draws nothing
        {"y zero width", true, 0.5, 0.5, -2, 2, false, {}},
        {"x beyond 64-bit indices", false, 1e50, 2e50, 1e50, 2e50, false, {Line(0, 250, 500, 1)}},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.Name);
        plane_.ClearPlane(kBackgroundIndex);
        plane_.SetWindow(c.WindowX1, c.WindowX2, -1, 1);
        try {
            if (c.Vertical)
                plane_.DrawAxisY(clRed, c.From, c.To, 0);
            else
                plane_.DrawAxisX(clRed, c.From, c.To, 0);
            ADD_FAILURE() << "no fault";
        } catch (const FloatingPointFault& fault) {
            EXPECT_STREQ(fault.what(), c.DivisionByZero ? "Floating point division by zero"
                                                        : "Invalid floating point operation");
        }
        ExpectPicture(c.Line);
    }
}

TEST_F(Axes, AnAxisOffThePictureLeavesNoTrace) {
    plane_.SetWindow(-2, 2, 1, 3); // y = 0 maps to row 750
    plane_.DrawAxisX(clRed, -2, 2, 0);
    ExpectPicture({});
}

namespace {

// The axes as they would be drawn with every tick and label one by one, the
// literal loop that the axis routines shorten.
struct TLiteralTicks {
    TAxisSpacing Spacing;
    TTickRange Range;
};

// The axis's pen and font colour and its ticks, set once the line is drawn.
TLiteralTicks StartLiteralAxis(BitmapCanvas& canvas, TColor colour, double from, double to) {
    canvas.Font.Color = colour;
    canvas.Pen.Color = colour;
    const TAxisSpacing spacing = FindAxisSpacing(from, to);
    return {spacing, FindTicks(from, to, spacing.Spacing)};
}

void LiteralAxisX(TDraw2D& plane, TColor colour, double from, double to, double at) {
    BitmapCanvas& canvas = plane.Image1.Canvas;
    plane.DrawAxisLineX(colour, from, to, at);
    const auto [spacing, ticks] = StartLiteralAxis(canvas, colour, from, to);
    const int r = plane.MapY(at);
    for (std::int64_t k = ticks.First; k <= ticks.Last; ++k) {
        const int c = plane.MapX(TickPosition(k, spacing.Spacing));
        canvas.MoveTo(c, r - 3);
        canvas.LineTo(c, r + 3);
        canvas.TextOut(c + 3, r + 5, std::to_string(k));
    }
    canvas.Brush.Color = clWhite;
    canvas.TextOut(plane.MapX(to) - 40, r + 5, "*10");
    canvas.TextOut(plane.MapX(to) - 20, r + 1, std::to_string(spacing.Exponent));
}

void LiteralAxisY(TDraw2D& plane, TColor colour, double from, double to, double at) {
    BitmapCanvas& canvas = plane.Image1.Canvas;
    plane.DrawAxisLineY(colour, from, to, at);
    const auto [spacing, ticks] = StartLiteralAxis(canvas, colour, from, to);
    const int c = plane.MapX(at);
    for (std::int64_t k = ticks.First; k <= ticks.Last; ++k) {
        const int r = plane.MapY(TickPosition(k, spacing.Spacing));
        canvas.MoveTo(c - 3, r);
        canvas.LineTo(c + 3, r);
        canvas.TextOut(c - 25, r - 15, std::to_string(k));
    }
    canvas.TextOut(c + 5, plane.MapY(to) + 10, "    ");
    canvas.TextOut(c + 5, plane.MapY(to) + 10, "*10");
    canvas.TextOut(c + 25, plane.MapY(to) + 3, std::to_string(spacing.Exponent));
}

// A window and the axes drawn on it: x from X1 to X2 at y = AtY, then y from
// Y1 to Y2 at x = AtX, each only when asked for.
struct AxisCase {
    const char* Name;
    double WX1, WX2, WY1, WY2;
    bool DrawX;
    double X1, X2, AtY;
    bool DrawY;
    double Y1, Y2, AtX;
    std::int64_t LeastTicks; // the ticks of the busier axis, so that runs share pixels
};

std::ostream& operator<<(std::ostream& out, const AxisCase& row) {
    return out << row.Name;
}

class SharedPixels : public testing::TestWithParam<AxisCase> {};

} // namespace

// Ticks closer than a pixel: the axes give the picture of the literal loop,
// tails of wider labels left showing under narrower ones included.
TEST_P(SharedPixels, LookAsIfEachTickWereDrawn) {
    const AxisCase& c = GetParam();
    TDraw2D drawn;
    TDraw2D literal;
    for (TDraw2D* plane : {&drawn, &literal}) {
        plane->InitPlane(kSize, kSize);
        plane->Image1.Canvas.Font.Height = 10;
        plane->SetWindow(c.WX1, c.WX2, c.WY1, c.WY2);
    }
    std::int64_t ticks = 0;
    if (c.DrawX) {
        drawn.DrawAxisX(clRed, c.X1, c.X2, c.AtY);
        LiteralAxisX(literal, clRed, c.X1, c.X2, c.AtY);
        const TTickRange range = FindTicks(c.X1, c.X2, FindAxisSpacing(c.X1, c.X2).Spacing);
        ticks = std::max(ticks, range.Last - range.First + 1);
    }
    if (c.DrawY) {
        drawn.DrawAxisY(clRed, c.Y1, c.Y2, c.AtX);
        LiteralAxisY(literal, clRed, c.Y1, c.Y2, c.AtX);
        const TTickRange range = FindTicks(c.Y1, c.Y2, FindAxisSpacing(c.Y1, c.Y2).Spacing);
        ticks = std::max(ticks, range.Last - range.First + 1);
    }
    ASSERT_GE(ticks, c.LeastTicks);
    int differing = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if (PixelAt(drawn, x, y) != PixelAt(literal, x, y) && ++differing <= 5)
                ADD_FAILURE() << "at (" << x << ", " << y << "): " << int{PixelAt(drawn, x, y)}
                              << " drawn, " << int{PixelAt(literal, x, y)} << " literally";
    EXPECT_EQ(differing, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SharedPixels,
    testing::Values(
        // 1000 ticks of 1e30 over 500 pixels, both axes.
        AxisCase{"wide_square", 0, 1e33, 0, 1e33, true, 0, 1e33, 5e32, true, 0, 1e33, 5e32, 900},
        // The plot's axes for x -1 to 1, y -1e35 to -5e30: labels from -100000
        // narrow as they near 0.
        AxisCase{"plot_far_below_zero", -1, 1, -1e35, -5e30, true, -1, 1, 0, true, -1e35, -5e30, 0,
                 99000},
        // On the default window ticks -3 to 2 all land on column 250.
        AxisCase{"default_window_narrow_x", -2, 2, -0.5, 2.5, true, -0.004, 0.004, 0, false, 0, 0,
                 0, 6},
        AxisCase{"default_window_narrow_y", -2, 2, -0.5, 2.5, false, 0, 0, 0, true, -0.006, 0.006,
                 0, 8},
        // Negative labels losing a digit: "-1000" then "-999".
        AxisCase{"negative_x_thousands", -1e33, 0, -1, 1, true, -1e33, 0, 0, false, 0, 0, 0, 900},
        AxisCase{"negative_y_thousands", -1, 1, -1.2e33, -1e29, false, 0, 0, 0, true, -1.2e33,
                 -1e29, 0, 1000}),
    testing::PrintToStringParamName());

// 1e18 multiples of the spacing: without merging the ticks this would never end.
TEST_F(Axes, AVeryWideRangeEnds) {
    plane_.SetWindow(0, 1e48, 0, 1e48);
    plane_.DrawAxisX(clRed, 0, 1e48, 5e47);
    plane_.DrawAxisY(clRed, 0, 1e48, 5e47);
    EXPECT_EQ(PixelAt(plane_, 10, 250), kRedIndex);
    EXPECT_EQ(PixelAt(plane_, 250, 10), kRedIndex);
}
