#pragma once
// Reads a PNG back as it is stored (no colour conversion), for tests that
// check what the program wrote.

#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

namespace graph2d::testing_support {

struct PngContents {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bitDepth = 0;
    int colorType = 0;
    std::vector<png_color> palette;
    std::vector<std::vector<std::uint8_t>> rows;
};

// The file's contents; all empty when it cannot be opened or read.
PngContents ReadPng(const std::string& path);

} // namespace graph2d::testing_support
