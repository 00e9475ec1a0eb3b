/*
 * Draws lines and polylines on a picture cleared to 255, collects the pixels that no longer hold
 * 255 and compares them with an expected set. Single lines are checked against a table of exact
 * pixels in both directions, then against picture bounds and against properties that random lines
 * must have. Polylines are checked for how their count, points off the picture and faults decide
 * which segments appear. A drawing colour must differ from 255, or its pixels would go unseen.
 */
#include "PlaneTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <set>
#include <vector>

using namespace graph2d;
using namespace graph2d::test;

namespace {

using PixelSet = std::set<std::pair<int, int>>;

struct LineCase {
    const char* Name;
    TPixelPoint A;
    TPixelPoint B;
    // Order does not matter, since the test turns the list into a set. An empty list means the
    // whole line is dropped.
    std::vector<std::pair<int, int>> Pixels;
};

// GoogleTest prints a failing case through this operator instead of dumping its bytes.
std::ostream& operator<<(std::ostream& out, const LineCase& c) {
    return out << c.Name;
}

// One plane serves the whole suite, so each drawing has to start from a clear picture.
class LineRasteriser : public testing::TestWithParam<LineCase> {
  protected:
    static void SetUpTestSuite() { Plane.InitPlane(500, 500); }
    void SetUp() override { Plane.ClearPlane(255); }
    // Clears first because one test calls this twice, and pixels of the first line would otherwise
    // count towards the second.
    static PixelSet Drawn(TPixelPoint a, TPixelPoint b) {
        Plane.ClearPlane(255);
        Plane.PutLine(a, b, 180);
        return PixelsNot(Plane, 255);
    }
    static TDraw2D Plane;
};
TDraw2D LineRasteriser::Plane;

} // namespace

// Ties are where direction could show: from (0, 0) to (4, 2) column 3 lies at height 1.5 and must
// give row 1 from either end.
TEST_P(LineRasteriser, SetsExactlyThePixelsInBothDirections) {
    const LineCase& c = GetParam();
    const PixelSet expected(c.Pixels.begin(), c.Pixels.end());
    EXPECT_EQ(Drawn(c.A, c.B), expected);
    EXPECT_EQ(Drawn(c.B, c.A), expected);
    // The set only shows that pixels changed; this checks the colour, on the picture left by the B
    // to A drawing.
    for (const auto& [x, y] : expected)
        EXPECT_EQ(PixelAt(Plane, x, y), 180);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineRasteriser,
    testing::Values(
        LineCase{"single_pixel", {3, 3}, {3, 3}, {{3, 3}}},
        LineCase{"vertical", {2, 5}, {2, 9}, {{2, 5}, {2, 6}, {2, 7}, {2, 8}, {2, 9}}},
        LineCase{"horizontal",
                 {8, 3},
                 {1, 3},
                 {{1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}, {7, 3}, {8, 3}}},
        LineCase{"diagonal_down", {1, 1}, {5, 5}, {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}},
        LineCase{"diagonal_up", {1, 5}, {5, 1}, {{1, 5}, {2, 4}, {3, 3}, {4, 2}, {5, 1}}},
        LineCase{"steep_down",
                 {1, 2},
                 {3, 9},
                 {{1, 2}, {1, 3}, {2, 4}, {2, 5}, {2, 6}, {2, 7}, {3, 8}, {3, 9}}},
        LineCase{"shallow_down",
                 {0, 1},
                 {9, 4},
                 {{0, 1}, {1, 1}, {2, 2}, {3, 2}, {4, 2}, {5, 3}, {6, 3}, {7, 3}, {8, 4}, {9, 4}}},
        LineCase{"steep_up",
                 {1, 9},
                 {3, 2},
                 {{1, 9}, {1, 8}, {2, 7}, {2, 6}, {2, 5}, {2, 4}, {3, 3}, {3, 2}}},
        LineCase{"shallow_up",
                 {0, 4},
                 {9, 1},
                 {{0, 4}, {1, 4}, {2, 3}, {3, 3}, {4, 3}, {5, 2}, {6, 2}, {7, 2}, {8, 1}, {9, 1}}},
        // A decision variable of exactly 0 does not step.
        LineCase{"tie_shallow_down", {0, 0}, {4, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
        LineCase{"tie_steep_down", {0, 0}, {2, 4}, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}}},
        LineCase{"tie_shallow_up", {0, 2}, {4, 0}, {{0, 2}, {1, 2}, {2, 1}, {3, 1}, {4, 0}}},
        LineCase{"tie_steep_up", {0, 4}, {2, 0}, {{0, 4}, {0, 3}, {1, 2}, {1, 1}, {2, 0}}},
        LineCase{"corner_to_corner_up", {499, 0}, {498, 1}, {{499, 0}, {498, 1}}},
        LineCase{"end_outside_left", {-1, 2}, {3, 3}, {}},
        LineCase{"end_at_width", {0, 0}, {500, 3}, {}},
        LineCase{"end_at_height", {3, 500}, {3, 3}, {}},
        LineCase{"both_outside", {-5, -5}, {600, 600}, {}}),
    [](const testing::TestParamInfo<LineCase>& row) { return row.param.Name; });

// Unequal sides reveal swapped bounds: (19, 9) is the last pixel of a 20 by 10 picture, while
// column 20 and row 10 are each one too far.
TEST(LineRasteriserBounds, TakesItsBoundsFromTheImage) {
    TDraw2D plane;
    plane.InitPlane(20, 10);
    plane.PutLine({0, 0}, {19, 9}, 1);
    EXPECT_EQ(PixelAt(plane, 19, 9), 1);
    plane.ClearPlane(255);
    plane.PutLine({0, 0}, {20, 9}, 1);
    plane.PutLine({0, 0}, {19, 10}, 1);
    EXPECT_TRUE(PixelsNot(plane, 255).empty());
}

// Any line: max(dx, |dy|) + 1 pixels, both ends, each touching the one before,
// and the same set whichever end it starts from.
TEST(LineRasteriserProperties, RandomLinesAreConnectedAndSymmetric) {
    TDraw2D plane;
    plane.InitPlane(64, 64);
    // The fixed seed makes a failing line come up again on the next run.
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> coordinate(0, 63);
    for (int n = 0; n < 400; ++n) {
        const TPixelPoint a{coordinate(random), coordinate(random)};
        const TPixelPoint b{coordinate(random), coordinate(random)};
        plane.ClearPlane(255);
        plane.PutLine(a, b, 0);
        const PixelSet forward = PixelsNot(plane, 255);
        plane.ClearPlane(255);
        plane.PutLine(b, a, 0);
        ASSERT_EQ(PixelsNot(plane, 255), forward);

        const int dx = std::abs(b.x - a.x);
        const int dy = std::abs(b.y - a.y);
        ASSERT_EQ(forward.size(), static_cast<std::size_t>(std::max(dx, dy) + 1));
        ASSERT_TRUE(forward.contains({a.x, a.y}) && forward.contains({b.x, b.y}));
        // Sorted along the longer span, neighbours differ by at most one step.
        std::vector<std::pair<int, int>> path(forward.begin(), forward.end());
        // The set is ordered by column, which suits shallow lines. A steep rising line with (1,
        // 9), (1, 8), (2, 7) would come out as (1, 8), (1, 9), (2, 7), a false jump of two rows,
        // so steep lines are ordered by row.
        if (dy > dx)
            std::sort(path.begin(), path.end(), [](auto p, auto q) { return p.second < q.second; });
        for (std::size_t i = 1; i < path.size(); ++i) {
            ASSERT_LE(std::abs(path[i].first - path[i - 1].first), 1);
            ASSERT_LE(std::abs(path[i].second - path[i - 1].second), 1);
        }
    }
}

namespace {

// World coordinates that map straight onto pixels.
class Polyline : public testing::Test {
  protected:
    void SetUp() override {
        plane_.InitPlane(500, 500);
        plane_.ScaleX = 1;
        plane_.ScaleY = -1;
    }
    TDraw2D plane_;
    TPointTable table_{};
};

} // namespace

// The count is of points, not segments. Entry 1 is filled in so that reading one entry too many
// would show as a line.
TEST_F(Polyline, CountOneDrawsNothing) {
    table_[0] = {10, 10, 0};
    table_[1] = {20, 10, 0};
    plane_.PutPolyline(table_, 1, 180);
    plane_.PutPolyline(table_, 0, 180);
    EXPECT_TRUE(PixelsNot(plane_, 255).empty());
}

// 1e12 does not fit a 32-bit pixel coordinate, so the fault shows that entry 0 is converted even
// at count 0.
TEST_F(Polyline, EntryZeroIsMappedEvenWhenNothingIsJoined) {
    table_[0] = {1e12, 0, 0};
    EXPECT_THROW(plane_.PutPolyline(table_, 0, 180), InvalidOperationFault);
}

TEST_F(Polyline, APointOutsideDropsBothItsSegments) {
    table_[0] = {10, 10, 0};
    table_[1] = {600, 10, 0};
    table_[2] = {20, 20, 0};
    table_[3] = {30, 20, 0};
    plane_.PutPolyline(table_, 3, 180);
    EXPECT_TRUE(PixelsNot(plane_, 255).empty());

    // The fourth point adds the segment from entry 2 to entry 3, both inside, so drawing resumes
    // after the dropped ones: row 20, columns 20 to 30.
    plane_.PutPolyline(table_, 4, 180);
    PixelSet expected;
    for (int x = 20; x <= 30; ++x)
        expected.emplace(x, 20);
    EXPECT_EQ(PixelsNot(plane_, 255), expected);
}

TEST_F(Polyline, JoinsInTableOrderWithSharedEnds) {
    table_[0] = {0, 0, 0};
    table_[1] = {4, 0, 0};
    table_[2] = {4, 3, 0};
    table_[3] = {0, 0, 0};
    plane_.PutPolyline(table_, 4, 7);
    // The closing line from (4, 3) to (0, 0) adds only (1, 1), (2, 1) and (3, 2); its ends are
    // already set. At column 2 the height is 1.5, a tie that stays on row 1.
    const PixelSet expected{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {4, 1},
                            {4, 2}, {4, 3}, {1, 1}, {2, 1}, {3, 2}};
    EXPECT_EQ(PixelsNot(plane_, 255), expected);
}

TEST_F(Polyline, AFaultKeepsTheSegmentsAlreadyDrawn) {
    table_[0] = {10, 10, 0};
    table_[1] = {12, 10, 0};
    table_[2] = {14, 1e10, 0};
    table_[3] = {16, 10, 0};
    EXPECT_THROW(plane_.PutPolyline(table_, 4, 180), InvalidOperationFault);
    // The outer parentheses keep the preprocessor from splitting the braced list at its commas.
    EXPECT_EQ(PixelsNot(plane_, 255), (PixelSet{{10, 10}, {11, 10}, {12, 10}}));
}
