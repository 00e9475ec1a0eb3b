/*
 * Keeps the plane's picture in a form GDI can draw: one byte per pixel in a DIB section with a
 * table of 256 colours. The constructor makes the section and selects it into a memory context,
 * which LoadColourTable and Paint work through, while CopyPixels writes straight into the
 * section's memory. PackedDib stands apart: it builds a separate block from the picture it is
 * given and takes only the side from the object.
 */
#include "windows/PaletteDib.h"

#include "windows/Win32Error.h"

#include <array>
#include <cstring>

namespace graph2d {

namespace {

// A BITMAPINFO with room for the whole colour table.
struct PaletteBitmapInfo {
    // The colours must follow the header directly, as readers of a DIB look for them there: 40
    // bytes of header, then 1024 of colours.
    BITMAPINFOHEADER Header{};
    std::array<RGBQUAD, 256> Colours{};
};

BITMAPINFOHEADER HeaderOf(int side, bool topDown) {
    BITMAPINFOHEADER header{};
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biWidth = side;
    // A negative height numbers the rows from the top.
    header.biHeight = topDown ? -side : side;
    header.biPlanes = 1;
    header.biBitCount = 8;
    header.biCompression = BI_RGB;
    header.biClrUsed = 256;
    return header;
}

std::array<RGBQUAD, 256> QuadsOf(const TColorTable& colours) {
    std::array<RGBQUAD, 256> quads{};
    for (std::size_t i = 0; i < quads.size(); ++i)
        quads[i] = RGBQUAD{colours[i].Blue, colours[i].Green, colours[i].Red, 0};
    return quads;
}

// Rows of an 8-bit DIB are padded to whole 32-bit words.
std::size_t Stride(int side) {
    // Rounds up to a multiple of 4: 5 gives 8, and 8 stays 8.
    return (static_cast<std::size_t>(side) + 3U) & ~std::size_t{3};
}

} // namespace

PaletteDib::PaletteDib(int side) : side_(side), dc_(CreateCompatibleDC(nullptr)) {
    if (!dc_)
        ThrowLastError();
    PaletteBitmapInfo info;
    info.Header = HeaderOf(side, true);
    void* bits = nullptr;
    bitmap_.reset(CreateDIBSection(dc_.get(), reinterpret_cast<const BITMAPINFO*>(&info),
                                   DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap_ || bits == nullptr)
        ThrowLastError();
    bits_ = static_cast<std::uint8_t*>(bits);
    // SetDIBColorTable reaches the section only through a context it is selected into.
    selected_.emplace(dc_.get(), bitmap_.get());
}

void PaletteDib::LoadColourTable(const TColorTable& colours) {
    const std::array<RGBQUAD, 256> quads = QuadsOf(colours);
    // Cleared so that a failure is not reported with a code left by an earlier call.
    SetLastError(ERROR_SUCCESS);
    if (SetDIBColorTable(dc_.get(), 0, static_cast<UINT>(quads.size()), quads.data()) == 0)
        ThrowLastError();
}

void PaletteDib::CopyPixels(const Bitmap& picture) {
    if (picture.Width() != side_ || picture.Height() != side_)
        return;
    const std::size_t stride = Stride(side_);
    for (int row = 0; row < side_; ++row)
        std::memcpy(bits_ + static_cast<std::size_t>(row) * stride, picture.ScanLine(row),
                    static_cast<std::size_t>(side_));
    // GDI may still hold a batched drawing on the section.
    GdiFlush();
}

void PaletteDib::Paint(HDC dc, int k) const {
    // Whole pixels repeated, never blended.
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchBlt(dc, 0, 0, side_ * k, side_ * k, dc_.get(), 0, 0, side_, side_, SRCCOPY);
}

GlobalMemory PaletteDib::PackedDib(const Bitmap& picture) const {
    if (picture.Width() != side_ || picture.Height() != side_)
        return nullptr;
    PaletteBitmapInfo info;
    info.Header = HeaderOf(side_, false);
    info.Colours = QuadsOf(picture.ColorTable());
    const std::size_t stride = Stride(side_);
    // For a side of 5 the stride is 8 and the size 1064 + 8 * 5 = 1104 bytes; GMEM_ZEROINIT leaves
    // the 3 padding bytes of each row at zero.
    const std::size_t size = sizeof info + stride * static_cast<std::size_t>(side_);
    GlobalMemory memory(GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size));
    if (!memory)
        return nullptr;
    auto* bytes = static_cast<std::uint8_t*>(GlobalLock(memory.get()));
    if (bytes == nullptr)
        return nullptr;
    std::memcpy(bytes, &info, sizeof info);
    // Bottom-up: the picture's last row first.
    for (int row = 0; row < side_; ++row)
        std::memcpy(bytes + sizeof info + static_cast<std::size_t>(side_ - 1 - row) * stride,
                    picture.ScanLine(row), static_cast<std::size_t>(side_));
    // Unlocked before it is handed on, as the clipboard wants a movable block that is not locked.
    GlobalUnlock(memory.get());
    return memory;
}

} // namespace graph2d
