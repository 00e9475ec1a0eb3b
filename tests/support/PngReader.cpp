#include "support/PngReader.h"

#include <cstdio>

namespace graph2d::testing_support {

namespace {

// Reads an open PNG file as it is stored, without any colour conversion;
// false when libpng fails. No object with a destructor lives in this frame,
// so libpng's long jump skips nothing.
bool ReadInto(std::FILE* file, PngContents& contents) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    int interlace = 0;
    png_get_IHDR(png, info, &contents.Width, &contents.Height, &contents.BitDepth,
                 &contents.ColorType, &interlace, nullptr, nullptr);
    png_colorp entries = nullptr;
    int count = 0;
    if (png_get_PLTE(png, info, &entries, &count))
        contents.Palette.assign(entries, entries + count);
    contents.Rows.assign(contents.Height, std::vector<std::uint8_t>(png_get_rowbytes(png, info)));
    for (auto& row : contents.Rows)
        png_read_row(png, row.data(), nullptr);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

} // namespace

PngContents ReadPng(const std::string& path) {
    PngContents contents;
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
        if (!ReadInto(file, contents))
            contents = PngContents{};
        std::fclose(file);
    }
    return contents;
}

} // namespace graph2d::testing_support
