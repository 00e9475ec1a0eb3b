#pragma once
// Reads a PNG back as it is stored (no colour conversion), for tests that
// check what the program wrote.

#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

namespace graph2d::testing_support {

struct PngContents {
    png_uint_32 Width = 0;
    png_uint_32 Height = 0;
    int BitDepth = 0;
    int ColorType = 0;
    std::vector<png_color> Palette;
    std::vector<std::vector<std::uint8_t>> Rows;
};

// The file's contents; all empty when it cannot be opened or read.
PngContents ReadPng(const std::string& path);

} // namespace graph2d::testing_support
