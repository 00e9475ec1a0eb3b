/*
 * Checks WritePng by writing small pictures to the temporary directory and reading the files back
 * with ReadPng. The round trip covers the size, the palette and each pixel's index. The failure
 * tests expect a PngWriteError for a path that cannot be opened and for a picture without pixels.
 * In the second case they also look at the disk, since a refusal must neither create a file nor
 * harm an old one.
 */
#include "raster/PngWriter.h"
#include "support/PngReader.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

using namespace graph2d;
using graph2d::testing_support::ReadPng;

namespace {

// The file WritePng makes of Picture, read back; the file is removed.
graph2d::testing_support::PngContents WrittenAndReadBack(const Bitmap& picture,
                                                         const std::string& name) {
    const std::string path = testing::TempDir() + name;
    WritePng(picture, path);
    auto png = ReadPng(path);
    // The contents are already in memory, so the file can go before the caller checks anything.
    std::remove(path.c_str());
    return png;
}

} // namespace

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

    const auto png = WrittenAndReadBack(picture, "graph2d-writer-test.png");

    EXPECT_EQ(png.Width, 7u);
    EXPECT_EQ(png.Height, 3u);
    EXPECT_EQ(png.BitDepth, 8);
    EXPECT_EQ(png.ColorType, PNG_COLOR_TYPE_PALETTE);
    // Fatal, because the loop below indexes all 256 entries. The full table is expected although
    // the picture uses just 21 of them.
    ASSERT_EQ(png.Palette.size(), 256u);
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(png.Palette[i].red, table[i].Red) << i;
        EXPECT_EQ(png.Palette[i].green, table[i].Green) << i;
        EXPECT_EQ(png.Palette[i].blue, table[i].Blue) << i;
    }
    ASSERT_EQ(png.Rows.size(), 3u);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ(png.Rows[y][x], picture.ScanLine(y)[x]) << x << ", " << y;
}

TEST(PngWriter, AnUnwritablePathIsAClearError) {
    Bitmap picture;
    picture.SetSize(2, 2);
    try {
        // The directory in this path is not expected to exist, so opening the file fails. The
        // message has to repeat the path so that a user can see which file was meant.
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

namespace {

struct EmptyCase {
    const char* Name;
    int Width;
    int Height;
};

class PngEmpty : public testing::TestWithParam<EmptyCase> {};

// Opening for reading does not create a file, so the probe leaves the disk as it found it.
bool Exists(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file)
        std::fclose(file);
    return file != nullptr;
}

} // namespace

// A picture with no pixel is refused by name, and the disk is left as it was:
// no file where there was none, an old file unchanged.
TEST_P(PngEmpty, IsRefusedAndLeavesNoFile) {
    Bitmap picture;
    // The "negative" row ends up with width 0, since SetSize takes a negative side as 0.
    picture.SetSize(GetParam().Width, GetParam().Height);
    const std::string path = testing::TempDir() + "graph2d-empty-" + GetParam().Name + ".png";
    // A file left by an earlier run would make the check for no file fail for the wrong reason.
    std::remove(path.c_str());
    try {
        WritePng(picture, path);
        // Not fatal, unlike FAIL, so the checks of the disk below still run.
        ADD_FAILURE() << "no error";
    } catch (const PngWriteError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Cannot write the PNG file \"" + path + "\": the picture is empty");
    }
    EXPECT_FALSE(Exists(path));

    // Second half: the same refusal with a file already in place. A writer that opened the path
    // before checking the size would cut this file to nothing, and the read below would return 0
    // bytes.
    const std::string old = "kept";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs(old.c_str(), file);
    std::fclose(file);
    EXPECT_THROW(WritePng(picture, path), PngWriteError);
    // Larger than the 4 bytes expected, so that added content would be seen as well as lost
    // content.
    std::array<char, 16> read{};
    file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    const std::size_t count = std::fread(read.data(), 1, read.size(), file);
    std::fclose(file);
    std::remove(path.c_str());
    // The string is built from the count read, because fread adds no terminator.
    EXPECT_EQ(std::string(read.data(), count), old);
}

INSTANTIATE_TEST_SUITE_P(Table, PngEmpty,
                         testing::Values(EmptyCase{"none", 0, 0}, EmptyCase{"no_rows", 5, 0},
                                         EmptyCase{"no_columns", 0, 5},
                                         EmptyCase{"negative", -3, 4}),
                         testing_support::RowName());

// One pixel is the least a PNG holds, and it is written.
TEST(PngWriter, OnePixelIsWritten) {
    Bitmap picture;
    picture.SetSize(1, 1);
    picture.ScanLine(0)[0] = 9;
    // A single pixel marks the other side of the limit: the check for an empty picture must not
    // refuse 1 x 1.
    const auto png = WrittenAndReadBack(picture, "graph2d-one-pixel.png");
    EXPECT_EQ(png.Width, 1u);
    EXPECT_EQ(png.Height, 1u);
    ASSERT_EQ(png.Rows.size(), 1u);
    EXPECT_EQ(png.Rows[0][0], 9);
}
