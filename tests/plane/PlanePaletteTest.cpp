#include "PlaneTestSupport.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

#include <string>

using namespace graph2d;
using namespace graph2d::test;

namespace {

struct PaletteEntry {
    const char* Name;
    int Index;
    int Red, Green, Blue;
};

std::ostream& operator<<(std::ostream& out, const PaletteEntry& e) {
    return out << "entry " << e.Index;
}

class PlanePalette : public testing::TestWithParam<PaletteEntry> {
  protected:
    static void SetUpTestSuite() { Plane.InitPlane(500, 500); }
    static TDraw2D Plane;
};
TDraw2D PlanePalette::Plane;

} // namespace

TEST_P(PlanePalette, EntryHasItsColour) {
    const PaletteEntry& e = GetParam();
    const TRgbQuad expected{static_cast<std::uint8_t>(e.Blue), static_cast<std::uint8_t>(e.Green),
                            static_cast<std::uint8_t>(e.Red), 0};
    EXPECT_EQ(Plane.Image1.Picture.ColorTable()[e.Index], expected) << "entry " << e.Index;
}

INSTANTIATE_TEST_SUITE_P(
    TellingEntries, PlanePalette,
    testing::Values(PaletteEntry{"Black", 0, 0, 0, 0}, PaletteEntry{"RedStep", 1, 51, 0, 0},
                    PaletteEntry{"Red", 5, 255, 0, 0}, PaletteEntry{"GreenStep", 6, 0, 51, 0},
                    PaletteEntry{"BlueStep", 36, 0, 0, 51}, PaletteEntry{"Grey", 43, 51, 51, 51},
                    PaletteEntry{"Blue", 180, 0, 0, 255},
                    PaletteEntry{"CubeEnd", 215, 255, 255, 255},
                    PaletteEntry{"AboveCube", 216, 255, 255, 255},
                    PaletteEntry{"Background", 255, 255, 255, 255}),
    testing_support::RowName());

TEST(PlanePaletteRule, CubeBelow216AndWhiteAbove) {
    TDraw2D plane;
    plane.InitPlane(500, 500);
    const TColorTable& table = plane.Image1.Picture.ColorTable();
    for (int i = 0; i < 256; ++i) {
        const TRgbQuad expected = i < 216 ? TRgbQuad{static_cast<std::uint8_t>(51 * (i / 36)),
                                                     static_cast<std::uint8_t>(51 * ((i / 6) % 6)),
                                                     static_cast<std::uint8_t>(51 * (i % 6)), 0}
                                          : TRgbQuad{255, 255, 255, 0};
        EXPECT_EQ(table[i], expected) << "entry " << i;
    }
}

TEST(InitPlane, GivesAWhitePlaneOfTheSizeThenRepaintsThenShows) {
    TDraw2D plane;
    std::string calls;
    plane.Image1.OnRepaint = [&] { calls += "repaint;"; };
    plane.OnShow = [&] { calls += "show;"; };
    plane.InitPlane(500, 300);

    EXPECT_EQ(calls, "repaint;show;");
    EXPECT_EQ(plane.Image1.Width, 500);
    EXPECT_EQ(plane.Image1.Height, 300);
    EXPECT_EQ(plane.Image1.Picture.Width(), 500);
    EXPECT_EQ(plane.Image1.Picture.Height(), 300);
    EXPECT_TRUE(PixelsNot(plane, kBackgroundIndex).empty());
}

TEST(InitPlane, WithoutHooksStillWorks) {
    TDraw2D plane;
    plane.InitPlane(4, 3);
    EXPECT_TRUE(PixelsNot(plane, 255).empty());
}

TEST(ClearPlane, SetsEveryPixelAndLeavesTheLastRowCurrent) {
    TDraw2D plane;
    plane.InitPlane(500, 500);
    plane.PutLine({0, 0}, {499, 499}, 180);
    plane.ClearPlane(7);
    EXPECT_TRUE(PixelsNot(plane, 7).empty());
    EXPECT_EQ(plane.CurrentRow, plane.Image1.Picture.ScanLine(499));
}

// A size set larger than the bitmap is no licence to write past it: clearing
// and lines stop at the bitmap's own edges (AddressSanitizer shows an overrun).
TEST(ClearPlane, AndLinesKeepToTheBitmapWhenTheImageSizeIsLarger) {
    TDraw2D plane;
    plane.InitPlane(500, 500);
    plane.Image1.Width = 520;
    plane.Image1.Height = 530;
    plane.ClearPlane(7);
    EXPECT_TRUE(PixelsNot(plane, 7).empty());
    EXPECT_EQ(plane.CurrentRow, plane.Image1.Picture.ScanLine(499));

    // Segments with an end beyond the bitmap are left out, as off the picture.
    plane.PutLine({495, 10}, {510, 10}, 180);
    plane.PutLine({10, 495}, {10, 520}, 180);
    plane.PutLine({505, 505}, {519, 519}, 180);
    TPointTable table{};
    plane.SetWindow(0, 1, 0, 1);
    table[0] = {0.5, 0.5};
    table[1] = {0.99, 0.5}; // column 514
    plane.PutPolyline(table, 2, 180);
    EXPECT_TRUE(PixelsNot(plane, 7).empty());
    plane.PutLine({0, 0}, {499, 499}, 180);
    EXPECT_EQ(PixelsNot(plane, 7).size(), 500u);
}

TEST(PlaneState, StartsAtZeroAndTheUnusedVariablesStayZero) {
    TDraw2D plane;
    EXPECT_EQ(plane.CurrentRow, nullptr);
    EXPECT_EQ(plane.Image1.Width, 0);
    for (double field : {plane.ScaleX, plane.ScaleY, plane.ShiftX, plane.ShiftY, plane.Step,
                         plane.X1, plane.X2, plane.Y1, plane.Y2, plane.X})
        EXPECT_EQ(field, 0.0);
    EXPECT_EQ(plane.Points[800].x, 0.0);

    plane.InitPlane(500, 500);
    plane.SetWindow(-2, 2, -0.5, 2.5);
    plane.Image1.Canvas.Font.Height = 10;
    plane.DrawAxisX(clRed, -2, 2, 0);
    plane.DrawAxisY(clRed, -0.5, 2.5, 0);
    for (double variable : {plane.Y, plane.T, plane.R, plane.S, plane.Z, plane.K, plane.N})
        EXPECT_EQ(variable, 0.0);
    EXPECT_EQ(plane.AxisFrom.z, 0.0);
    EXPECT_EQ(plane.AxisTo.z, 0.0);
}
