// The picture's DIB section is really deleted when its owner goes. Windows
// refuses to delete a bitmap that is still selected into a device context, so
// the section would leak with every picture; wine defers such a delete until
// the context lets the bitmap go, so no count of objects shows it there. This
// test build links its own DeleteObject in front of the system's (ld --wrap)
// and sees the fault where it happens: a bitmap that outlives its delete.

#include "raster/Bitmap.h"
#include "windows/PaletteDib.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <array>
#include <cstdint>

namespace {

// Bitmaps handed to DeleteObject, and those of them still alive right after.
int BitmapsDeleted = 0;
int BitmapsSurviving = 0;

} // namespace

// NOLINTBEGIN(bugprone-reserved-identifier,readability-identifier-naming): the linker's names for
// --wrap
extern "C" BOOL WINAPI __real_DeleteObject(HGDIOBJ object);
extern "C" BOOL WINAPI __wrap_DeleteObject(HGDIOBJ object) {
    const bool bitmap = GetObjectType(object) == OBJ_BITMAP;
    const BOOL deleted = __real_DeleteObject(object);
    if (bitmap) {
        ++BitmapsDeleted;
        if (GetObjectType(object) != 0)
            ++BitmapsSurviving;
    }
    return deleted;
}
// NOLINTEND(bugprone-reserved-identifier,readability-identifier-naming)

namespace graph2d {
namespace {

struct DibCase {
    const char* Name;
    int Side;
    int Pictures;
};

// One picture, a plane's worth of pictures in a long session, and the sides
// at the edges of a DIB's row padding.
constexpr std::array<DibCase, 4> kCases{{
    {"plane", 500, 1},
    {"session", 500, 100},
    {"one-pixel", 1, 3},
    {"padded-rows", 3, 3},
}};

TEST(DibLife, SectionGoneWithItsOwner) {
    for (const DibCase& row : kCases) {
        SCOPED_TRACE(row.Name);
        BitmapsDeleted = 0;
        BitmapsSurviving = 0;
        Bitmap picture;
        picture.SetSize(row.Side, row.Side);
        for (int i = 0; i < row.Pictures; ++i) {
            PaletteDib dib(row.Side);
            dib.LoadColourTable(picture.ColorTable());
            dib.CopyPixels(picture);
        }
        EXPECT_EQ(BitmapsDeleted, row.Pictures);
        EXPECT_EQ(BitmapsSurviving, 0);
    }
}

} // namespace
} // namespace graph2d
