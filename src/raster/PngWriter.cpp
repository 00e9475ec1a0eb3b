#include "raster/PngWriter.h"

#include <png.h>

#include <array>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>

namespace graph2d {

namespace {

// libpng reports errors by longjmp; this block holds everything the jump may
// cross, all of it trivially destructible, so no C++ object is skipped.
struct TPngJob {
    const Bitmap* Picture = nullptr;
    std::FILE* File = nullptr;
    std::array<char, 256> Message{};
};

void OnPngError(png_structp png, png_const_charp message) {
    auto* job = static_cast<TPngJob*>(png_get_error_ptr(png));
    std::snprintf(job->Message.data(), job->Message.size(), "%s", message);
    png_longjmp(png, 1);
}

void OnPngWarning(png_structp /*png*/, png_const_charp /*message*/) {}

// zlib's settings for a short process writing one mostly white picture. Level
// 3 writes the default picture in about 0.6 ms of processor time and 8 KB,
// where the default level 6 takes about 1.6 ms for 5.5 KB. A 4 KB window and
// small hash tables (memory level 3) need a fraction of the default's 256 KB,
// whose first use costs a fresh process about 1.2 ms more; the file stays
// within 2 % of the size. The pixels are the same at every setting.
constexpr int kCompressionLevel = 3;
constexpr int kCompressionMemoryLevel = 3;
constexpr int kCompressionWindowBits = 12;

// Returns false with job.Message set when libpng fails.
bool WriteRows(TPngJob& job) {
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, &job, OnPngError, OnPngWarning);
    if (!png) {
        std::snprintf(job.Message.data(), job.Message.size(), "libpng could not start");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        std::snprintf(job.Message.data(), job.Message.size(), "libpng could not start");
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }

    const Bitmap& picture = *job.Picture;
    png_init_io(png, job.File);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.Width()),
                 static_cast<png_uint_32>(picture.Height()), 8, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::array<png_color, 256> palette{};
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const TRgbQuad& entry = picture.ColorTable()[i];
        palette[i] = {entry.Red, entry.Green, entry.Blue};
    }
    png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    png_set_compression_level(png, kCompressionLevel);
    png_set_compression_mem_level(png, kCompressionMemoryLevel);
    png_set_compression_window_bits(png, kCompressionWindowBits);
    png_write_info(png, info);
    for (int row = 0; row < picture.Height(); ++row)
        png_write_row(png, picture.ScanLine(row));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

void WritePng(const Bitmap& bitmap, const std::string& path) {
    const std::string failure = "Cannot write the PNG file \"" + path + "\": ";
    if (bitmap.Width() <= 0 || bitmap.Height() <= 0)
        throw PngWriteError(failure + "the picture is empty");

    TPngJob job;
    job.Picture = &bitmap;
    job.File = std::fopen(path.c_str(), "wb");
    if (!job.File)
        throw PngWriteError(failure + std::strerror(errno));
    const bool written = WriteRows(job);
    bool saved = std::fflush(job.File) == 0 && !std::ferror(job.File);
    int error = errno;
    if (std::fclose(job.File) != 0 && saved) {
        saved = false;
        error = errno;
    }
    if (!written)
        throw PngWriteError(failure + job.Message.data());
    if (!saved)
        throw PngWriteError(failure + std::strerror(error));
}

} // namespace graph2d
