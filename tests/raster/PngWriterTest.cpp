#include "raster/PngWriter.h"
#include "support/PngReader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace graph2d;
using graph2d::testing_support::ReadPng;

TEST(PngWriter, WritesTheIndicesAndTheWholeColourTable) {
    Bitmap picture;
    picture.SetSize(7, 3);
    TColorTable table{};
    for (int i = 0; i < 256; ++i)
        table[i] = {static_cast<std::uint8_t>(i / 2), static_cast<std::uint8_t>(255 - i),
                    static_cast<std::uint8_t>(i), 0};
    picture.SetColorTable(0, 256, table.data());
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 7; ++x)
            picture.ScanLine(y)[x] = static_cast<std::uint8_t>(40 * y + 30 * x);

    const std::string path = testing::TempDir() + "graph2d-writer-test.png";
    WritePng(picture, path);
    const auto png = ReadPng(path);
    std::remove(path.c_str());

    EXPECT_EQ(png.width, 7u);
    EXPECT_EQ(png.height, 3u);
    EXPECT_EQ(png.bitDepth, 8);
    EXPECT_EQ(png.colorType, PNG_COLOR_TYPE_PALETTE);
    ASSERT_EQ(png.palette.size(), 256u);
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(png.palette[i].red, table[i].Red) << i;
        EXPECT_EQ(png.palette[i].green, table[i].Green) << i;
        EXPECT_EQ(png.palette[i].blue, table[i].Blue) << i;
    }
    ASSERT_EQ(png.rows.size(), 3u);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ(png.rows[y][x], picture.ScanLine(y)[x]) << x << ", " << y;
}

TEST(PngWriter, AnUnwritablePathIsAClearError) {
    Bitmap picture;
    picture.SetSize(2, 2);
    try {
        WritePng(picture, "/nonexistent-graph2d-dir/out.png");
        FAIL() << "no error";
    } catch (const PngWriteError& error) {
        EXPECT_NE(std::string(error.what()).find("/nonexistent-graph2d-dir/out.png"),
                  std::string::npos)
            << error.what();
    }
}

TEST(PngWriter, AnEmptyPictureIsRefused) {
    EXPECT_THROW(WritePng(Bitmap{}, testing::TempDir() + "graph2d-empty.png"), PngWriteError);
}
