#include "PlaneTestSupport.h"
#include "plane/AxisTicks.h"

#include <gtest/gtest.h>

#include <cmath>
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
    int x, y, w, h;
    std::string Text;
};

class Axes : public testing::Test {
  protected:
    void SetUp() override {
        plane.InitPlane(kSize, kSize);
        plane.Image1.Canvas.Pen.Width = 1;
        plane.Image1.Canvas.Font.Height = 10;
    }

    static Element Line(int x, int y, int w, int h) {
        return {Element::TKind::Line, x, y, w, h, ""};
    }
    Element Label(int x, int y, const std::string& text) {
        return {Element::TKind::Label, x, y, plane.Image1.Canvas.TextWidth(text), 10, text};
    }
    Element Blank(int x, int y, const std::string& text) {
        return {Element::TKind::Blank, x, y, plane.Image1.Canvas.TextWidth(text), 10, text};
    }

    // Lines are red; labels are white boxes holding red ink; nothing else changed.
    void ExpectPicture(const std::vector<Element>& elements) {
        std::vector<bool> covered(kSize * kSize, false);
        for (const Element& e : elements) {
            int red = 0;
            for (int y = std::max(e.y, 0); y < std::min(e.y + e.h, kSize); ++y)
                for (int x = std::max(e.x, 0); x < std::min(e.x + e.w, kSize); ++x) {
                    covered[y * kSize + x] = true;
                    const std::uint8_t p = PixelAt(plane, x, y);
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
                    ASSERT_EQ(PixelAt(plane, x, y), kBackgroundIndex)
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
        for (int k = -4; k <= 23; ++k) {
            const int r = static_cast<int>(std::lround(1250.0 / 3 - 50.0 * k / 3));
            elements.push_back(Line(247, r, 6, 1));
            elements.push_back(Label(225, r - 15, std::to_string(k)));
        }
        elements.push_back(Blank(255, 10, "    "));
        elements.push_back(Label(255, 10, "*10"));
        elements.push_back(Label(275, 3, "-1"));
        return elements;
    }

    TDraw2D plane;
};

} // namespace

TEST_F(Axes, DefaultXAxis) {
    plane.SetWindow(-2, 2, -0.5, 2.5);
    plane.DrawAxisX(clRed, -2, 2, 0);
    ExpectPicture(DefaultAxisX());
    EXPECT_EQ(plane.AxisFrom.x, -2.0);
    EXPECT_EQ(plane.AxisTo.x, 2.0);
    EXPECT_EQ(plane.Image1.Canvas.Brush.Color, clWhite);
    EXPECT_EQ(plane.Image1.Canvas.Pen.Color, clRed);
    EXPECT_EQ(plane.Image1.Canvas.Font.Color, clRed);
}

TEST_F(Axes, DefaultYAxis) {
    plane.SetWindow(-2, 2, -0.5, 2.5);
    EXPECT_EQ(plane.MapY(TickPosition(-4, 0.10000000000000005)), 483);
    EXPECT_EQ(plane.MapY(TickPosition(0, 0.10000000000000005)), 417);
    EXPECT_EQ(plane.MapY(TickPosition(23, 0.10000000000000005)), 33);
    plane.DrawAxisY(clRed, -0.5, 2.5, 0);
    ExpectPicture(DefaultAxisY());
    EXPECT_EQ(plane.AxisFrom.y, -0.5);
    EXPECT_EQ(plane.AxisTo.y, 2.5);
}

TEST_F(Axes, BothDefaultAxesAsThePlotDrawsThem) {
    plane.SetWindow(-2, 2, -0.5, 2.5);
    plane.DrawAxisX(clRed, -2, 2, 0);
    plane.DrawAxisY(clRed, -0.5, 2.5, 0);
    std::vector<Element> elements = DefaultAxisX();
    for (const Element& e : DefaultAxisY())
        elements.push_back(e);
    ExpectPicture(elements);
}

namespace {

struct RangeCase {
    double from;
    double to;
    std::int64_t first;
    std::int64_t last;
};

class AxisRanges : public testing::TestWithParam<RangeCase> {};

std::ostream& operator<<(std::ostream& out, const RangeCase& c) {
    return out << c.from << " to " << c.to;
}

} // namespace

// The tick marks across the axis row, seen in the row three above it.
TEST_P(AxisRanges, TickMarksStandAtTheTicksColumns) {
    const RangeCase& c = GetParam();
    TDraw2D plane;
    plane.InitPlane(kSize, kSize);
    plane.Image1.Canvas.Font.Height = 10;
    plane.SetWindow(c.from, c.to, -1, 1);
    plane.DrawAxisX(clRed, c.from, c.to, 0);

    const double spacing = FindAxisSpacing(c.from, c.to).Spacing;
    std::set<int> expected;
    for (std::int64_t k = c.first; k <= c.last; ++k)
        if (const int column = plane.MapX(TickPosition(k, spacing)); column >= 0 && column < kSize)
            expected.insert(column);
    std::set<int> marked;
    for (int x = 0; x < kSize; ++x)
        if (PixelAt(plane, x, 247) == kRedIndex)
            marked.insert(x);
    EXPECT_EQ(marked, expected);
}

INSTANTIATE_TEST_SUITE_P(Table, AxisRanges,
                         testing::Values(RangeCase{0, 10, 1, 8}, RangeCase{0, 4, 1, 2},
                                         RangeCase{3, 7, 2, 5}, RangeCase{-10, 10, -9, 8},
                                         RangeCase{-1, 1, -9, 8}, RangeCase{100, 200, 9, 18},
                                         RangeCase{0, 1e31, 1, 8},
                                         RangeCase{1e10, 1e10 + 10, 9999999999, 10000000008}));

TEST_F(Axes, FarFromZeroTheLabelsCarryTheWholeIndex) {
    plane.SetWindow(1e10, 1e10 + 10, -1, 1);
    plane.DrawAxisX(clRed, 1e10, 1e10 + 10, 0);
    // Tick 10000000000 stands at column 0, its label three to the right.
    const Element label = Label(3, 255, "10000000000");
    for (int x = label.x; x < label.x + label.w; ++x)
        for (int y = label.y; y < label.y + label.h; ++y)
            ASSERT_NE(PixelAt(plane, x, y), kBackgroundIndex);
}

struct FaultCase {
    const char* name;
    bool vertical;
    double from, to;
    double windowX1, windowX2;
    bool divisionByZero; // else an invalid operation
    std::vector<Element> line;
};

TEST_F(Axes, ReversedAndZeroWidthsDrawTheLineThenFault) {
    const FaultCase cases[] = {
        {"x reversed", false, 2, -2, -2, 2, true, {Line(1, 250, 499, 1)}},
        {"y reversed", true, 1, -1, -2, 2, true, {Line(250, 0, 1, 500)}},
        {"x zero width", false, 1, 1, -2, 2, false, {}}, // a line of no length draws nothing
        {"y zero width", true, 0.5, 0.5, -2, 2, false, {}},
        {"x beyond 64-bit indices", false, 1e50, 2e50, 1e50, 2e50, false, {Line(0, 250, 500, 1)}},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        plane.ClearPlane(kBackgroundIndex);
        plane.SetWindow(c.windowX1, c.windowX2, -1, 1);
        try {
            if (c.vertical)
                plane.DrawAxisY(clRed, c.from, c.to, 0);
            else
                plane.DrawAxisX(clRed, c.from, c.to, 0);
            ADD_FAILURE() << "no fault";
        } catch (const FloatingPointFault& fault) {
            EXPECT_STREQ(fault.what(), c.divisionByZero ? "Floating point division by zero"
                                                        : "Invalid floating point operation");
        }
        ExpectPicture(c.line);
    }
}

TEST_F(Axes, AnAxisOffThePictureLeavesNoTrace) {
    plane.SetWindow(-2, 2, 1, 3); // y = 0 maps to row 750
    plane.DrawAxisX(clRed, -2, 2, 0);
    ExpectPicture({});
}

// Ticks closer than a pixel: every tick drawn one by one, the way the axis
// would draw them without merging, gives the same picture as the axis itself.
TEST_F(Axes, TicksSharingAPixelLookAsIfEachWereDrawn) {
    const double width = 1e33; // 1000 ticks of 1e30 over 500 pixels
    plane.SetWindow(0, width, 0, width);
    plane.DrawAxisX(clRed, 0, width, width / 2);
    plane.DrawAxisY(clRed, 0, width, width / 2);

    TDraw2D naive;
    naive.InitPlane(kSize, kSize);
    naive.Image1.Canvas.Font.Height = 10;
    naive.SetWindow(0, width, 0, width);
    BitmapCanvas& canvas = naive.Image1.Canvas;
    naive.DrawAxisLineX(clRed, 0, width, width / 2);
    naive.DrawAxisLineY(clRed, 0, width, width / 2);
    canvas.Font.Color = clRed;
    const TAxisSpacing spacing = FindAxisSpacing(0, width);
    const TTickRange ticks = FindTicks(0, width, spacing.Spacing);
    ASSERT_GT(ticks.Last - ticks.First, 900);
    const int at = naive.MapY(width / 2);
    for (std::int64_t k = ticks.First; k <= ticks.Last; ++k) {
        const int c = naive.MapX(TickPosition(k, spacing.Spacing));
        canvas.MoveTo(c, at - 3);
        canvas.LineTo(c, at + 3);
        canvas.TextOut(c + 3, at + 5, std::to_string(k));
    }
    canvas.Brush.Color = clWhite;
    canvas.TextOut(naive.MapX(width) - 40, at + 5, "*10");
    canvas.TextOut(naive.MapX(width) - 20, at + 1, std::to_string(spacing.Exponent));
    const int column = naive.MapX(width / 2);
    for (std::int64_t k = ticks.First; k <= ticks.Last; ++k) {
        const int r = naive.MapY(TickPosition(k, spacing.Spacing));
        canvas.MoveTo(column - 3, r);
        canvas.LineTo(column + 3, r);
        canvas.TextOut(column - 25, r - 15, std::to_string(k));
    }
    canvas.TextOut(column + 5, naive.MapY(width) + 10, "    ");
    canvas.TextOut(column + 5, naive.MapY(width) + 10, "*10");
    canvas.TextOut(column + 25, naive.MapY(width) + 3, std::to_string(spacing.Exponent));

    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            ASSERT_EQ(PixelAt(plane, x, y), PixelAt(naive, x, y))
                << "at (" << x << ", " << y << ")";
}

// 1e18 multiples of the spacing: without merging the ticks this would never end.
TEST_F(Axes, AVeryWideRangeEnds) {
    plane.SetWindow(0, 1e48, 0, 1e48);
    plane.DrawAxisX(clRed, 0, 1e48, 5e47);
    plane.DrawAxisY(clRed, 0, 1e48, 5e47);
    EXPECT_EQ(PixelAt(plane, 10, 250), kRedIndex);
    EXPECT_EQ(PixelAt(plane, 250, 10), kRedIndex);
}
