#include "PlaneTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace graph2d;
using namespace graph2d::test;

// Below 216 a cube of six steps of 51 in each colour, red changing fastest
// and blue slowest: entry 1 is the first step of red, 5 full red, 6 the first
// step of green, 36 the first of blue, 43 grey (51, 51, 51), 180 full blue and
// 215 white. From 216 on, white; 255 is the background.
TEST(PlanePalette, CubeBelow216AndWhiteAbove) {
    TDraw2D plane;
    plane.InitPlane(500, 500);
    const TColorTable& table = plane.Image1.Picture.ColorTable();
    for (int i = 0; i < 256; ++i) {
        const bool cube = i < 216;
        EXPECT_EQ(int{table[i].Red}, cube ? 51 * (i % 6) : 255) << "entry " << i;
        EXPECT_EQ(int{table[i].Green}, cube ? 51 * (i / 6 % 6) : 255) << "entry " << i;
        EXPECT_EQ(int{table[i].Blue}, cube ? 51 * (i / 36) : 255) << "entry " << i;
        EXPECT_EQ(int{table[i].Reserved}, 0) << "entry " << i;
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
