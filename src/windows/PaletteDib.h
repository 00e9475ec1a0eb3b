#pragma once
// The picture as Windows shows it: a top-down 8-bit DIB section whose colour
// table is the plane's palette, loaded with SetDIBColorTable, and whose bytes
// are the plane's palette indices.

#include "raster/Bitmap.h"
#include "windows/Handles.h"

#include <windows.h>

#include <cstdint>
#include <optional>

namespace graph2d {

class PaletteDib {
  public:
    // A DIB section of `side` x `side` pixels, all index 0 and its colour
    // table all black until LoadColourTable, selected into a memory context
    // of its own. Throws the last error's fault.
    explicit PaletteDib(int side);

    // Loads the 256 entries of `colours` with SetDIBColorTable; throws the
    // last error's fault when the call loads nothing.
    void LoadColourTable(const TColorTable& colours);
    // Copies the picture's indices, row 0 (the top) first; a picture of
    // another size is left uncopied.
    void CopyPixels(const Bitmap& picture);
    // Draws the DIB at (0, 0) of `dc`, each pixel as `k` x `k` device pixels.
    void Paint(HDC dc, int k) const;

    // The picture as a packed DIB for the clipboard (CF_DIB): header, the
    // picture's own 256 colours and its rows bottom-up, as most readers of the
    // clipboard expect. Null for a picture of another size or when the memory
    // cannot be had.
    GlobalMemory PackedDib(const Bitmap& picture) const;

  private:
    int side_;
    MemoryDc dc_;
    GdiObject<HBITMAP> bitmap_;
    std::uint8_t* bits_ = nullptr;
    // Declared after the bitmap, so that it is undone first: the context's
    // own bitmap goes back in before the section is deleted, as Windows
    // deletes no bitmap that is selected into a context.
    std::optional<Selection> selected_;
};

} // namespace graph2d
