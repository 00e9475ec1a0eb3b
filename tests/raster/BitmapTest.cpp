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
    picture.SetSize(5, 4);
    EXPECT_EQ(picture.ScanLine(0)[0], 6);
    EXPECT_EQ(picture.ScanLine(1)[2], 5);
    EXPECT_EQ(picture.ScanLine(1)[3], 0);
    EXPECT_EQ(picture.ScanLine(3)[4], 0);
    picture.SetSize(-1, 2);
    EXPECT_EQ(picture.Width(), 0);
}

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
    entries.fill({1, 2, 3, 0});
    const TableLoad& c = GetParam();
    EXPECT_EQ(picture.SetColorTable(c.First, c.Count, entries.data()), c.Loaded);
    for (int i = 0; i < 256; ++i) {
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
