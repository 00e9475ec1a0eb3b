/*
 * Writes small pictures with WritePng and reads them back through libpng to compare size, format,
 * palette and indices as stored. ReadPng opens and closes the file and owns the contents, while
 * ReadInto makes the libpng calls and fills them in, so the file is closed after a libpng error
 * too. A failed read ends as an empty PngContents, which the size checks then reject.
 */
#include "platform/PngWriter.h"

#include <png.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace graph2d;

namespace {

struct PngContents {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bitDepth = 0;
    int colorType = 0;
    std::vector<png_color> palette;
    std::vector<std::vector<std::uint8_t>> rows;
};

// Reads an open PNG file as it is stored, without any colour conversion;
// false when libpng fails. No object with a destructor lives in this frame,
// so libpng's long jump skips nothing.
bool ReadInto(std::FILE* file, PngContents& contents) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // setjmp returns 0 on the first pass; an error in a later libpng call jumps back here with a
    // non-zero value, and the read structures are freed before the failure is reported.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    int interlace = 0;
    png_get_IHDR(png, info, &contents.width, &contents.height, &contents.bitDepth,
                 &contents.colorType, &interlace, nullptr, nullptr);
    // The entries stay in memory that belongs to `info`, so they are copied before the structures
    // are destroyed.
    png_colorp entries = nullptr;
    int count = 0;
    if (png_get_PLTE(png, info, &entries, &count))
        contents.palette.assign(entries, entries + count);
    // png_read_row fills a whole row without knowing the buffer's size, so each row gets its full
    // byte count beforehand.
    contents.rows.assign(contents.height, std::vector<std::uint8_t>(png_get_rowbytes(png, info)));
    for (std::size_t r = 0; r < contents.rows.size(); ++r)
        png_read_row(png, contents.rows[r].data(), nullptr);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

PngContents ReadPng(const std::string& path) {
    PngContents contents;
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
        // A read that broke off may have set some fields already; they are dropped so that half a
        // picture is not compared.
        if (!ReadInto(file, contents))
            contents = PngContents{};
        std::fclose(file);
    }
    return contents;
}

} // namespace

TEST(PngWriter, WritesTheIndicesAndTheWholeColourTable) {
    Bitmap picture;
    picture.SetSize(7, 3);
    TColorTable table{};
    // Each channel follows its own ramp, so swapped channels show: entry 200 is red 100, green 55,
    // blue 200.
    for (int i = 0; i < 256; ++i)
        table[i] = {static_cast<std::uint8_t>(i / 2), static_cast<std::uint8_t>(255 - i),
                    static_cast<std::uint8_t>(i), 0};
    picture.SetColorTable(0, 256, table.data());
    // The 21 indices all differ, so a shifted or swapped row shows; the last, 40 * 2 + 30 * 6 =
    // 260, wraps to 4 in a byte.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 7; ++x)
            picture.ScanLine(y)[x] = static_cast<std::uint8_t>(40 * y + 30 * x);

    const std::string path = testing::TempDir() + "graph2d-writer-test.png";
    WritePng(picture, path);
    const PngContents png = ReadPng(path);
    // Removed before the checks, so a failing ASSERT leaves no file behind.
    std::remove(path.c_str());

    EXPECT_EQ(png.width, 7u);
    EXPECT_EQ(png.height, 3u);
    EXPECT_EQ(png.bitDepth, 8);
    EXPECT_EQ(png.colorType, PNG_COLOR_TYPE_PALETTE);
    // An ASSERT, because the loop below would read past the end of a shorter palette.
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
