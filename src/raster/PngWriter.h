#pragma once
// Saving a palette bitmap as an 8-bit indexed PNG: the 256-entry colour table
// becomes the PNG palette and every pixel keeps its stored index.

#include "raster/Bitmap.h"

#include <stdexcept>
#include <string>

namespace graph2d {

// The file could not be written; what() names the file and the reason.
class PngWriteError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Writes `bitmap` to `path`, replacing the file. Throws PngWriteError (an
// empty bitmap included: a PNG needs at least one pixel).
void WritePng(const Bitmap& bitmap, const std::string& path);

} // namespace graph2d
