#include "plot/PlotCommand.h"
#include "plot/PlotSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

using namespace graph2d;

namespace {

constexpr std::uint8_t kRedIndex = 5;

class PlotCommand : public testing::Test {
  protected:
    void SetUp() override { plane_.InitPlane(500, 500); }

    TPlotOutcome Draw() {
        TPlotOutcome outcome = command_.Explicit_Curve(panel_, plane_);
        ExpectSecondDrawLikeFresh(outcome);
        return outcome;
    }

    // The same press of Draw in a session that drew another plot first must
    // leave what it leaves in a fresh session: the same outcome, samples and
    // picture. A Draw that ends before anything is cleared leaves the picture
    // and the segment count of the plot before.
    void ExpectSecondDrawLikeFresh(const TPlotOutcome& outcome) {
        TPlotSession fresh;
        TPlotSession used;
        ASSERT_EQ(fresh.Start().Kind, TPlotOutcome::TKind::Drawn);
        ASSERT_EQ(used.Start().Kind, TPlotOutcome::TKind::Drawn);
        const TPanelTexts before{
            .Function = "x^2-3", .X1 = "-3", .X2 = "5", .Y1 = "-4", .Y2 = "30", .Seg = "37"};
        ASSERT_EQ(used.Draw(before).Kind, TPlotOutcome::TKind::Drawn);
        const TLeft afterBefore = LeftBy(used);

        const TPlotOutcome first = fresh.Draw(panel_);
        const TPlotOutcome second = used.Draw(panel_);
        EXPECT_EQ(first.Kind, outcome.Kind);
        EXPECT_EQ(first.Text, outcome.Text);
        EXPECT_EQ(second.Kind, first.Kind) << "second Draw";
        EXPECT_EQ(second.Caption, first.Caption) << "second Draw";
        EXPECT_EQ(second.Text, first.Text) << "second Draw";
        // A Draw that ends while it reads the numbers leaves the picture as it
        // was: a picture of index 7 stays so.
        TPlotSession marked;
        ASSERT_EQ(marked.Start().Kind, TPlotOutcome::TKind::Drawn);
        marked.Plane().ClearPlane(7);
        marked.Draw(panel_);
        const std::vector<std::uint8_t> markedPixels = Pixels(marked.Picture());
        const bool keptPicture =
            std::all_of(markedPixels.begin(), markedPixels.end(), [](auto p) { return p == 7; });
        TLeft expected = LeftBy(fresh);
        if (keptPicture) {
            expected.Segments = afterBefore.Segments;
            expected.Pixels = afterBefore.Pixels;
        }
        const TLeft left = LeftBy(used);
        EXPECT_EQ(left.Segments, expected.Segments) << "second Draw";
        EXPECT_TRUE(left.Samples == expected.Samples) << "second Draw's samples";
        EXPECT_TRUE(left.Pixels == expected.Pixels)
            << "the second Draw's picture differs from a fresh Draw's";
    }

    // What a session shows after a Draw: the segment count, the samples as
    // (x, y) and the picture's indices.
    struct TLeft {
        std::int32_t Segments = 0;
        std::vector<std::pair<double, double>> Samples;
        std::vector<std::uint8_t> Pixels;
    };

    static TLeft LeftBy(const TPlotSession& session) {
        TLeft left{session.Segments(), {}, Pixels(session.Picture())};
        for (const TPlanePoint& point : session.Samples())
            left.Samples.emplace_back(point.x, point.y);
        return left;
    }

    static std::vector<std::uint8_t> Pixels(const Bitmap& picture) {
        std::vector<std::uint8_t> pixels;
        for (int row = 0; row < picture.Height(); ++row)
            pixels.insert(pixels.end(), picture.ScanLine(row),
                          picture.ScanLine(row) + picture.Width());
        return pixels;
    }

    // The columns of row `row` that hold `index`.
    std::set<int> ColumnsOf(int row, std::uint8_t index) {
        std::set<int> columns;
        for (int x = 0; x < plane_.Image1.Width; ++x)
            if (plane_.Image1.Picture.ScanLine(row)[x] == index)
                columns.insert(x);
        return columns;
    }

    int CountPixels(std::uint8_t index) {
        int count = 0;
        for (int row = 0; row < plane_.Image1.Height; ++row) {
            const std::uint8_t* line = plane_.Image1.Picture.ScanLine(row);
            count += static_cast<int>(std::count(line, line + plane_.Image1.Width, index));
        }
        return count;
    }

    static void ExpectMessage(const TPlotOutcome& outcome, const std::string& text) {
        EXPECT_EQ(outcome.Kind, TPlotOutcome::TKind::Message);
        EXPECT_EQ(outcome.Caption, "Error");
        EXPECT_EQ(outcome.Text, text);
    }

    static void ExpectFault(const TPlotOutcome& outcome, const std::string& text) {
        EXPECT_EQ(outcome.Kind, TPlotOutcome::TKind::Fault);
        EXPECT_EQ(outcome.Caption, "graph2d");
        EXPECT_EQ(outcome.Text, text);
    }

    TDraw2D plane_;
    TPlotCommand command_;
    TPanelTexts panel_;
};

TEST_F(PlotCommand, DefaultsDrawTheSampleCurveWithAxes) {
    const TPlotOutcome outcome = Draw();
    ASSERT_EQ(outcome.Kind, TPlotOutcome::TKind::Drawn) << outcome.Text;
    EXPECT_EQ(FunctionText, "sqrt(4.1-x^2)*abs(sin(15*x))");
    EXPECT_EQ(ErrorText, "");
    EXPECT_EQ(command_.Segments, 500);
    EXPECT_EQ(plane_.Step, 0.008);
    EXPECT_EQ(plane_.X1, -2.0);
    EXPECT_EQ(plane_.Y2, 2.5);
    // After 500 additions of the step the sum lies just above 2, so 500 points.
    ASSERT_EQ(command_.PointCount, 500);
    EXPECT_EQ(plane_.Points[0].x, -2.0);
    EXPECT_NEAR(plane_.Points[499].x, 1.992, 1e-12);
    EXPECT_GT(plane_.X, 2.0);
    EXPECT_GT(CountPixels(kCurveIndex), 500);
    EXPECT_GT(CountPixels(kRedIndex), 0);
    // The x axis lies on row 417 and shows where the curve does not cover it.
    EXPECT_EQ(plane_.Image1.Picture.ScanLine(417)[20], kRedIndex);
}

struct SamplingCase {
    const char* Name;
    const char* X1;
    const char* X2;
    const char* Segments;
    int Points;
    double LastX;
    double Tolerance; // 0: exact
};

class Sampling : public PlotCommand, public testing::WithParamInterface<SamplingCase> {};

TEST_P(Sampling, StoresPointsByRepeatedAddition) {
    panel_.X1 = GetParam().X1;
    panel_.X2 = GetParam().X2;
    panel_.Y1 = GetParam().X1; // y = x keeps the curve's rows in range
    panel_.Y2 = GetParam().X2;
    panel_.Seg = GetParam().Segments;
    panel_.Function = "x";
    panel_.ShowAxes = false;
    ASSERT_EQ(Draw().Kind, TPlotOutcome::TKind::Drawn);
    ASSERT_EQ(command_.PointCount, GetParam().Points);
    const TPlanePoint& last = plane_.Points[GetParam().Points - 1];
    if (GetParam().Tolerance == 0)
        EXPECT_EQ(last.x, GetParam().LastX);
    else
        EXPECT_NEAR(last.x, GetParam().LastX, GetParam().Tolerance);
    EXPECT_EQ(last.y, last.x);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Sampling,
    testing::Values(
        SamplingCase{"ZeroToOneInTen", "0", "1", "10", 11, 0.9999999999999999, 0},
        SamplingCase{"FillsTheTable", "-1", "1", "800", 801, 1.0, 1e-12},
        SamplingCase{"OneSegment", "0", "1", "1", 2, 1.0, 0},
        // 4.15 - -2.499 needs 54 bits; kept whole, its step leaves
        // the 188th sum just below 4.15. Rounded to a double first,
        // it would be a half place larger and the sum 1.4e-14 above.
        SamplingCase{"DifferenceKeptWhole", "-2.499", "4.15", "188", 189, 4.149999999999984, 0},
        // A step that cannot move x past X2 ends at the table's size.
        SamplingCase{"StepLostInRounding", "1e16", "1.0000000000000004e16", "800", 801, 1e16, 0},
        // One segment backwards: the step is negative, x never rises above X2.
        SamplingCase{"BackwardsOneSegment", "1", "0", "1", 801, -799.0, 0}),
    [](const auto& row) { return std::string(row.param.Name); });

TEST_F(PlotCommand, DivisionByZeroStopsAtTheFiftyFirstSample) {
    panel_.Function = "1/x";
    panel_.X1 = "-1";
    panel_.X2 = "1";
    panel_.Seg = "100";
    ExpectMessage(Draw(), "Dělení nulou");
    EXPECT_EQ(command_.PointCount, 50);
    EXPECT_LT(std::abs(plane_.Points[50].x), 1e-15);
    EXPECT_EQ(plane_.Points[50].y, 0.0);
    EXPECT_EQ(CountPixels(kCurveIndex), 0);
    EXPECT_GT(CountPixels(kRedIndex), 0); // the axes stay
}

TEST_F(PlotCommand, CompileFailureShowsAtTheFirstSample) {
    panel_.Function = "sinx";
    ExpectMessage(Draw(), "Chybny vyraz");
    EXPECT_EQ(command_.PointCount, 0);
    EXPECT_EQ(CountPixels(kCurveIndex), 0);
}

TEST_F(PlotCommand, FailureAtTheFirstSampleIsShownAlthoughLaterOnesWouldPass) {
    panel_.Function = "ln(x)";
    panel_.X1 = "0";
    ExpectMessage(Draw(), "Nepřípustný argument logaritmu");
    EXPECT_EQ(command_.PointCount, 0);
}

TEST_F(PlotCommand, NextDrawForgetsTheLastMessage) {
    panel_.Function = "sinx";
    ExpectMessage(Draw(), "Chybny vyraz");
    panel_.Function = "x";
    EXPECT_EQ(Draw().Kind, TPlotOutcome::TKind::Drawn);
    EXPECT_EQ(ErrorText, "");
}

TEST_F(PlotCommand, ReversedRangeWithoutAxesStoresOnePoint) {
    panel_.X1 = "2";
    panel_.X2 = "-2";
    panel_.ShowAxes = false;
    ASSERT_EQ(Draw().Kind, TPlotOutcome::TKind::Drawn);
    EXPECT_EQ(command_.PointCount, 1);
    EXPECT_EQ(CountPixels(kBackgroundIndex), 500 * 500);
}

TEST_F(PlotCommand, ReversedRangeWithAxesFaultsAfterTheAxisLine) {
    panel_.X1 = "2";
    panel_.X2 = "-2";
    ExpectFault(Draw(), "Floating point division by zero.");
    EXPECT_GT(CountPixels(kRedIndex), 0);
    EXPECT_EQ(CountPixels(kCurveIndex), 0);
}

TEST_F(PlotCommand, EqualRangeEndsFaultInTheMapping) {
    panel_.Y1 = "1";
    panel_.Y2 = "1";
    ExpectFault(Draw(), "Floating point division by zero.");
    EXPECT_EQ(CountPixels(kBackgroundIndex), 500 * 500);
}

TEST_F(PlotCommand, ZeroSegmentsFaultAfterTheAxes) {
    panel_.Seg = "0";
    ExpectFault(Draw(), "Floating point division by zero.");
    EXPECT_GT(CountPixels(kRedIndex), 0);
}

TEST_F(PlotCommand, EvaluationFaultReachesTheApplicationBox) {
    panel_.Function = "0^(-1)";
    ExpectFault(Draw(), "Floating point division by zero.");
    panel_.Function = "exp(710)";
    ExpectFault(Draw(), "Floating point overflow.");
}

// y1 above y2 mirrors the picture, so the x axis lies on row 83; the y axis
// then faults after its line, leaving the x axis, its marks and its labels.
TEST_F(PlotCommand, AFaultInTheYAxisLeavesTheXAxisDrawn) {
    panel_.Y1 = "2.5";
    panel_.Y2 = "-0.5";
    ExpectFault(Draw(), "Floating point division by zero.");
    EXPECT_EQ(CountPixels(kCurveIndex), 0);
    const std::uint8_t* const axisRow = plane_.Image1.Picture.ScanLine(83);
    for (int x = 0; x < 500; ++x)
        ASSERT_EQ(axisRow[x], kRedIndex) << "x axis at column " << x;
    // The y axis line from row 500, off the picture, up to row 0, which it leaves out.
    EXPECT_EQ(plane_.Image1.Picture.ScanLine(0)[250], kBackgroundIndex);
    for (int y = 1; y < 500; ++y)
        ASSERT_EQ(plane_.Image1.Picture.ScanLine(y)[250], kRedIndex) << "y axis at row " << y;
    // Marks of ticks -1 and 0 from row 80 to row 85.
    for (int y = 80; y <= 85; ++y)
        EXPECT_EQ(plane_.Image1.Picture.ScanLine(y)[125], kRedIndex) << "mark at row " << y;
    // Labels "-1", "0", "*10" and "0" lie in rows 84 to 97; nothing else but
    // the y axis line shows, no y tick among it.
    const auto inLabel = [](int x) {
        return (x >= 128 && x < 150) || (x >= 253 && x < 270) || x >= 460;
    };
    int red = 0;
    for (int y = 0; y < 500; ++y)
        for (int x = 0; x < 500; ++x) {
            const std::uint8_t p = plane_.Image1.Picture.ScanLine(y)[x];
            if (p == kBackgroundIndex || x == 250 || y == 83 || (x == 125 && y >= 80 && y <= 85))
                continue;
            ASSERT_TRUE(y >= 84 && y <= 97 && inLabel(x))
                << "stray pixel " << int{p} << " at (" << x << ", " << y << ")";
            red += p == kRedIndex;
        }
    EXPECT_GT(red, 0); // the labels' ink
}

struct WidthCase {
    const char* Name;
    const char* X2;
    std::set<int> Marks;
};

class AxisWidth : public PlotCommand, public testing::WithParamInterface<WidthCase> {};

// From x1 = 0, three spacings of 1.0000000000000004 end at x2 =
// 3.0000000000000013: the spacing 1 holds from there up, and one double below
// it the spacing is 0.1. The marks cross row 414; column 0 is the y axis.
TEST_P(AxisWidth, ThreeSpacingsAreEnough) {
    panel_.Function = "2";
    panel_.X1 = "0";
    panel_.X2 = GetParam().X2;
    panel_.Seg = "10";
    ASSERT_EQ(Draw().Kind, TPlotOutcome::TKind::Drawn);
    std::set<int> expected = GetParam().Marks;
    expected.insert(0);
    EXPECT_EQ(ColumnsOf(414, kRedIndex), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AxisWidth,
    testing::Values(WidthCase{"UnderThreeSpacings",
                              "3.000000000000001",
                              {17,  33,  50,  67,  83,  100, 117, 133, 150, 167,
                               183, 200, 217, 233, 250, 267, 283, 300, 317, 333,
                               350, 367, 383, 400, 417, 433, 450, 467}},
                    WidthCase{"ThreeSpacings", "3.0000000000000013", {167, 333}},
                    WidthCase{"OverThreeSpacings", "3.0000000000000018", {167, 333}}),
    [](const auto& row) { return std::string(row.param.Name); });

struct NumberCase {
    const char* Name;
    const char* Text;
    double Value;
};

class TypedNumber : public PlotCommand, public testing::WithParamInterface<NumberCase> {};

TEST_P(TypedNumber, IsReadWhenWhollyANumber) {
    panel_.Function = "x";
    panel_.X1 = GetParam().Text;
    panel_.X2 = "1000";
    const TPlotOutcome outcome = Draw();
    ASSERT_EQ(outcome.Kind, TPlotOutcome::TKind::Drawn) << outcome.Text;
    EXPECT_EQ(plane_.X1, GetParam().Value);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TypedNumber,
    testing::Values(NumberCase{"Integer", "-2", -2.0}, NumberCase{"Blanks", "  -2  ", -2.0},
                    NumberCase{"Tabs", "\t-2\t", -2.0}, NumberCase{"Plus", "+3", 3.0},
                    NumberCase{"Comma", "2,5", 2.5}, NumberCase{"Exponent", "-1.5e2", -150.0},
                    NumberCase{"Tiny", "1e-320", 1e-320}, NumberCase{"PointOnly", "-.5", -0.5}),
    [](const auto& row) { return std::string(row.param.Name); });

struct RefusedCase {
    const char* Name;
    const char* Field;
    const char* Text;
    const char* Message;
};

class RefusedNumber : public PlotCommand, public testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedNumber, IsRefusedBeforeAnythingIsCleared) {
    const std::string field = GetParam().Field;
    (field == "x1"   ? panel_.X1
     : field == "x2" ? panel_.X2
     : field == "y1" ? panel_.Y1
     : field == "y2" ? panel_.Y2
                     : panel_.Seg) = GetParam().Text;
    plane_.ClearPlane(7);
    ExpectMessage(Draw(), GetParam().Message);
    EXPECT_EQ(CountPixels(7), 500 * 500);
    EXPECT_EQ(plane_.X1, 0.0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RefusedNumber,
    testing::Values(
        RefusedCase{"TrailingLetters", "x1", "-1.5x", "Chybné číslo v poli x1: \"-1.5x\""},
        RefusedCase{"Empty", "x2", "", "Chybné číslo v poli x2: \"\""},
        RefusedCase{"Words", "y1", "abc", "Chybné číslo v poli y1: \"abc\""},
        RefusedCase{"TwoPoints", "y2", "1.2.3", "Chybné číslo v poli y2: \"1.2.3\""},
        RefusedCase{"SegmentText", "seg", "abc", "Chybné číslo v poli počet segmentů: \"abc\""},
        RefusedCase{"NegativeSegments", "seg", "-1",
                    "Počet segmentů musí být mezi 0 a 800: \"-1\""},
        RefusedCase{"TooManySegments", "seg", "801",
                    "Počet segmentů musí být mezi 0 a 800: \"801\""}),
    [](const auto& row) { return std::string(row.param.Name); });

TEST_F(PlotCommand, SegmentCountIsTruncatedTowardZero) {
    panel_.Function = "x";
    for (const auto& [text, segments] :
         {std::pair{"500.9", 500}, std::pair{"2,5", 2}, std::pair{"800", 800}}) {
        panel_.Seg = text;
        ASSERT_EQ(Draw().Kind, TPlotOutcome::TKind::Drawn) << text;
        EXPECT_EQ(command_.Segments, segments) << text;
    }
}

TEST_F(PlotCommand, NumbersBeyondTheirRangeFault) {
    panel_.X1 = "1e400";
    ExpectFault(Draw(), "Floating point overflow.");
    panel_.X1 = "-2";
    panel_.Seg = "2147483648";
    ExpectFault(Draw(), "Invalid floating point operation.");
}

} // namespace
