/*
 * Checks the storage rules of Bitmap: its size, its rows of one-byte indices and its table of 256
 * colours. The tests write through the row pointers that ScanLine returns, change the size, fetch
 * the pointers afresh and look at what was kept. Row numbers outside the picture must throw, while
 * a colour range that does not fit is refused by a return value of 0 and leaves the table
 * untouched.
 */
#include "raster/Bitmap.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace graph2d;

TEST(Bitmap, RowsAreNumberedFromTheTopAndHoldOneBytePerPixel) {
    Bitmap picture;
    picture.SetSize(4, 3);
    EXPECT_EQ(picture.Width(), 4);
    EXPECT_EQ(picture.Height(), 3);
    picture.ScanLine(0)[3] = 9;
    picture.ScanLine(2)[0] = 7;
    // Rows lie next to each other with no padding, so the distance between two row pointers is
    // exactly the width.
    EXPECT_EQ(picture.ScanLine(1) - picture.ScanLine(0), 4);
    EXPECT_EQ(picture.ScanLine(0)[3], 9);
    EXPECT_EQ(picture.ScanLine(2)[0], 7);
    EXPECT_EQ(picture.ScanLine(1)[0], 0); // new pixels are 0
}

TEST(Bitmap, ResizingKeepsTheSharedCornerAndClearsTheRest) {
    Bitmap picture;
    picture.SetSize(3, 2);
    picture.ScanLine(1)[2] = 5;
    picture.ScanLine(0)[0] = 6;
    // Widening changes where a pixel lies in memory: (2, 1) moves from offset 1 * 3 + 2 = 5 to 1 *
    // 5 + 2 = 7. Growing the storage without moving the rows would lose it.
    picture.SetSize(5, 4);
    EXPECT_EQ(picture.ScanLine(0)[0], 6);
    EXPECT_EQ(picture.ScanLine(1)[2], 5);
    EXPECT_EQ(picture.ScanLine(1)[3], 0);
    EXPECT_EQ(picture.ScanLine(3)[4], 0);
    // A negative side counts as 0 and does not throw.
    picture.SetSize(-1, 2);
    EXPECT_EQ(picture.Width(), 0);
}

struct SizeChange {
    const char* Name;
    int Width;
    int Height;
};

std::ostream& operator<<(std::ostream& out, const SizeChange& c) {
    return out << c.Width << " x " << c.Height;
}

class BitmapResize : public testing::TestWithParam<SizeChange> {};

// From 3 x 2, a change of either side alone is a new size too.
TEST_P(BitmapResize, TakesAChangeOfEitherSide) {
    Bitmap picture;
    picture.SetSize(3, 2);
    picture.ScanLine(1)[2] = 5;
    const SizeChange& c = GetParam();
    picture.SetSize(c.Width, c.Height);
    EXPECT_EQ(picture.Width(), c.Width);
    EXPECT_EQ(picture.Height(), c.Height);
    // Holds for a width of 0 too: both rows must still be accepted, and their pointers are then
    // equal.
    for (int row = 0; row < c.Height; ++row)
        EXPECT_EQ(picture.ScanLine(row) - picture.ScanLine(0), row * c.Width) << row;
    // Writing the last pixel needs at least one column, which "NoWidth" lacks.
    if (c.Width > 0)
        EXPECT_NO_THROW(picture.ScanLine(c.Height - 1)[c.Width - 1] = 1);
    EXPECT_THROW(picture.ScanLine(c.Height), std::out_of_range);
    // The marked pixel (2, 1) survives where the new size still contains it, as in 3 x 4, 7 x 2
    // and 4 x 5. The other sizes cut it off.
    if (c.Width >= 3 && c.Height >= 2)
        EXPECT_EQ(picture.ScanLine(1)[2], 5);
}

INSTANTIATE_TEST_SUITE_P(Sides, BitmapResize,
                         testing::Values(SizeChange{"Taller", 3, 4}, SizeChange{"Shorter", 3, 1},
                                         SizeChange{"Wider", 7, 2}, SizeChange{"Narrower", 1, 2},
                                         SizeChange{"NoWidth", 0, 2}, SizeChange{"Both", 4, 5}),
                         testing_support::RowName());

TEST(Bitmap, RowOutsideThePictureIsRefused) {
    Bitmap picture;
    picture.SetSize(2, 2);
    EXPECT_THROW(picture.ScanLine(2), std::out_of_range);
    EXPECT_THROW(picture.ScanLine(-1), std::out_of_range);
}

struct TableLoad {
    const char* Name;
    int First;
    int Count;
    int Loaded;
};

std::ostream& operator<<(std::ostream& out, const TableLoad& c) {
    return out << c.Count << " from " << c.First;
}

class ColorTableLoad : public testing::TestWithParam<TableLoad> {};

TEST_P(ColorTableLoad, LoadsOnlyRangesThatFit) {
    Bitmap picture;
    TColorTable entries{};
    // Every source entry is the same and differs from the zero default, so a loaded slot can be
    // told from an untouched one by value alone.
    entries.fill({1, 2, 3, 0});
    const TableLoad& c = GetParam();
    EXPECT_EQ(picture.SetColorTable(c.First, c.Count, entries.data()), c.Loaded);
    for (int i = 0; i < 256; ++i) {
        // A refused range must change nothing at all: 7 entries from 250 would end at 257, and the
        // first 6 are not loaded either.
        const bool loaded = c.Loaded > 0 && i >= c.First && i < c.First + c.Count;
        const TRgbQuad expected = loaded ? TRgbQuad{1, 2, 3, 0} : TRgbQuad{};
        EXPECT_EQ(picture.ColorTable()[i], expected) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, ColorTableLoad,
    testing::Values(TableLoad{"Whole", 0, 256, 256}, TableLoad{"TopSix", 250, 6, 6},
                    TableLoad{"OneEntry", 10, 1, 1}, TableLoad{"PastTheEnd", 250, 7, 0},
                    TableLoad{"BelowZero", -1, 5, 0}, TableLoad{"NoEntries", 0, 0, 0},
                    TableLoad{"FirstBeyond", 256, 1, 0}),
    testing_support::RowName());
