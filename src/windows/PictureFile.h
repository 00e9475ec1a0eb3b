#pragma once
// The picture leaving the program: saved as the PNG graph2d-render writes, or
// copied to the clipboard as a DIB with its palette.

#include "raster/Bitmap.h"
#include "windows/PaletteDib.h"

#include <windows.h>

namespace graph2d {

// Asks where to save (offering "plot.png"; ".png" is added to a name without
// a suffix) and writes the indexed PNG there; a failed write shows a box that
// says why. Nothing when the dialog is cancelled.
void SavePicture(HWND owner, const Bitmap& picture);

// Puts `picture` on the clipboard as CF_DIB: 8 bits per pixel and its colour
// table. Throws the Win32 fault when the clipboard cannot be had.
void CopyPicture(HWND owner, const PaletteDib& dib, const Bitmap& picture);

} // namespace graph2d
