#include "raster/PngWriter.h"

#include "raster/FileName.h"

#include <zlib.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

// The file is laid out and compressed exactly as libpng 1.6 writes it with
// the settings below, byte for byte: the signature, IHDR, PLTE with all 256
// entries, the rows (each led by filter type 0, which libpng picks for
// palette pictures) deflated into IDAT chunks of 8 KB, and IEND. The browser's
// saved picture and the tests' expected files are those bytes.

namespace graph2d {

namespace {

// zlib's settings for a short process writing one mostly white picture. Level
// 3 writes the default picture in about 0.6 ms of processor time and 8 KB,
// where the default level 6 takes about 1.6 ms for 5.5 KB. A 4 KB window and
// small hash tables (memory level 3) need a fraction of the default's 256 KB,
// whose first use costs a fresh process about 1.2 ms more; the file stays
// within 2 % of the size. The pixels are the same at every setting.
constexpr int kCompressionLevel = 3;
constexpr int kCompressionMemoryLevel = 3;
constexpr int kCompressionWindowBits = 12;

// libpng's IDAT chunks carry this many bytes each, the last one the rest.
constexpr std::size_t kIdatSize = 8192;

// libpng refuses larger sides (its default user limits).
constexpr int kLargestSide = 1000000;

constexpr std::array<std::uint8_t, 8> kSignature{137, 80, 78, 71, 13, 10, 26, 10};

void PutUint32(std::uint8_t* at, std::uint32_t value) {
    at[0] = static_cast<std::uint8_t>(value >> 24);
    at[1] = static_cast<std::uint8_t>(value >> 16);
    at[2] = static_cast<std::uint8_t>(value >> 8);
    at[3] = static_cast<std::uint8_t>(value);
}

// Chunks written to an open file; a failed write shows in the file's error
// state, which the caller checks once at the end.
class TChunkWriter {
  public:
    explicit TChunkWriter(std::FILE* file) : file_(file) {}

    void Raw(std::span<const std::uint8_t> bytes) {
        // An empty span may hold no pointer at all, which fwrite must not get.
        if (!bytes.empty())
            std::fwrite(bytes.data(), 1, bytes.size(), file_);
    }

    // The length, the type, the data and the CRC of type and data.
    void Chunk(std::string_view type, std::span<const std::uint8_t> data) {
        std::array<std::uint8_t, 8> head{};
        PutUint32(head.data(), static_cast<std::uint32_t>(data.size()));
        std::memcpy(head.data() + 4, type.data(), 4);
        uLong crc = crc32(0L, head.data() + 4, 4);
        if (!data.empty()) // crc32 of a null pointer starts over
            crc = crc32(crc, data.data(), static_cast<uInt>(data.size()));
        std::array<std::uint8_t, 4> tail{};
        PutUint32(tail.data(), static_cast<std::uint32_t>(crc));
        Raw(head);
        Raw(data);
        Raw(tail);
    }

  private:
    std::FILE* file_;
};

// A zlib deflate stream, ended whatever way its owner leaves.
class TDeflater {
  public:
    TDeflater() = default;
    TDeflater(const TDeflater&) = delete;
    TDeflater& operator=(const TDeflater&) = delete;
    ~TDeflater() {
        if (open_)
            deflateEnd(&stream_);
    }

    bool Open(int windowBits) {
        open_ = deflateInit2(&stream_, kCompressionLevel, Z_DEFLATED, windowBits,
                             kCompressionMemoryLevel, Z_DEFAULT_STRATEGY) == Z_OK;
        return open_;
    }
    z_stream& Stream() { return stream_; }

  private:
    z_stream stream_{};
    bool open_ = false;
};

// The bytes zlib is told the rows will take: libpng's image size, which
// chooses a smaller window for a small picture.
std::size_t ImageSize(const Bitmap& picture) {
    if (picture.Width() < 32768 && picture.Height() < 32768)
        return (static_cast<std::size_t>(picture.Width()) + 1) *
               static_cast<std::size_t>(picture.Height());
    return 0xffffffffU;
}

// libpng narrows the window while the rows fit in half of it with room for
// zlib's lookahead (262 bytes).
int WindowBits(std::size_t imageSize) {
    int bits = kCompressionWindowBits;
    if (imageSize <= 16384) {
        for (std::size_t half = std::size_t{1} << (bits - 1); imageSize + 262 <= half; half >>= 1)
            --bits;
    }
    return bits;
}

// libpng's rewrite of the zlib header at the start of the first IDAT: the
// smallest window size that holds the whole image, with the check bits redone.
void NarrowZlibHeader(std::uint8_t* data, std::size_t imageSize) {
    if (imageSize > 16384)
        return;
    unsigned int cmf = data[0];
    if ((cmf & 0x0fU) != 8 || (cmf & 0xf0U) > 0x70)
        return;
    unsigned int cinfo = cmf >> 4;
    unsigned int half = 1U << (cinfo + 7);
    if (imageSize > half)
        return;
    do {
        half >>= 1;
        --cinfo;
    } while (cinfo > 0 && imageSize <= half);
    cmf = (cmf & 0x0fU) | (cinfo << 4);
    data[0] = static_cast<std::uint8_t>(cmf);
    unsigned int flags = data[1] & 0xe0U;
    flags += 0x1f - ((cmf << 8) + flags) % 0x1f;
    data[1] = static_cast<std::uint8_t>(flags);
}

// Writes the rows as libpng does: each row with its filter byte is one deflate
// call without flushing, a full output buffer becomes an IDAT chunk, and a
// last call finishes the stream. Returns false with `message` set when zlib fails.
bool WriteImageData(const Bitmap& picture, TChunkWriter& out, std::string& message) {
    const std::size_t imageSize = ImageSize(picture);
    TDeflater deflater;
    if (!deflater.Open(WindowBits(imageSize))) {
        message = "zlib could not start";
        return false;
    }
    z_stream& stream = deflater.Stream();
    std::vector<std::uint8_t> buffer(kIdatSize);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(picture.Width()) + 1);
    bool first = true;
    stream.next_out = buffer.data();
    stream.avail_out = static_cast<uInt>(buffer.size());
    const auto emit = [&](std::size_t size) {
        if (first)
            NarrowZlibHeader(buffer.data(), imageSize);
        first = false;
        out.Chunk("IDAT", std::span(buffer.data(), size));
        stream.next_out = buffer.data();
        stream.avail_out = static_cast<uInt>(buffer.size());
    };

    for (int y = 0; y <= picture.Height(); ++y) {
        const bool last = y == picture.Height();
        const int flush = last ? Z_FINISH : Z_NO_FLUSH;
        if (!last) {
            const std::uint8_t* pixels = picture.ScanLine(y);
            row[0] = 0; // filter type none
            std::copy(pixels, pixels + picture.Width(), row.begin() + 1);
            stream.next_in = row.data();
            stream.avail_in = static_cast<uInt>(row.size());
        }
        for (;;) {
            const int result = deflate(&stream, flush);
            if (stream.avail_out == 0) {
                emit(buffer.size());
                if (result == Z_OK && last)
                    continue;
            }
            if (result == Z_OK && stream.avail_in == 0 && !last)
                break;
            if (result == Z_STREAM_END && last) {
                if (const std::size_t rest = buffer.size() - stream.avail_out; rest > 0)
                    emit(rest);
                return true;
            }
            if (result != Z_OK) {
                message = stream.msg != nullptr ? stream.msg : "zlib failed";
                return false;
            }
        }
    }
    return true; // the pass after the last row has returned already
}

// Returns false with `message` set when the picture cannot be encoded; a
// failed write shows in the file's state.
bool WritePicture(const Bitmap& picture, std::FILE* file, std::string& message) {
    TChunkWriter out(file);
    out.Raw(kSignature);

    std::array<std::uint8_t, 13> header{};
    PutUint32(header.data(), static_cast<std::uint32_t>(picture.Width()));
    PutUint32(header.data() + 4, static_cast<std::uint32_t>(picture.Height()));
    header[8] = 8;  // bits per index
    header[9] = 3;  // colour type: palette
    header[10] = 0; // deflate
    header[11] = 0; // adaptive filtering, type none on every row
    header[12] = 0; // not interlaced
    out.Chunk("IHDR", header);

    std::array<std::uint8_t, std::size_t{3} * 256> palette{};
    for (std::size_t i = 0; i < 256; ++i) {
        const TRgbQuad& entry = picture.ColorTable()[i];
        palette[3 * i] = entry.Red;
        palette[3 * i + 1] = entry.Green;
        palette[3 * i + 2] = entry.Blue;
    }
    out.Chunk("PLTE", palette);

    if (!WriteImageData(picture, out, message))
        return false;
    out.Chunk("IEND", {});
    return true;
}

} // namespace

void WritePng(const Bitmap& bitmap, const std::string& path) {
    const std::string failure = "Cannot write the PNG file \"" + path + "\": ";
    if (bitmap.Width() <= 0 || bitmap.Height() <= 0)
        throw PngWriteError(failure + "the picture is empty");
    if (bitmap.Width() > kLargestSide || bitmap.Height() > kLargestSide)
        throw PngWriteError(failure + "the picture is too large");

    std::FILE* file = OpenFile(path, "wb");
    if (file == nullptr)
        throw PngWriteError(failure + std::strerror(errno));
    std::string message;
    const bool written = WritePicture(bitmap, file, message);
    bool saved = std::fflush(file) == 0 && !std::ferror(file);
    int error = errno;
    if (std::fclose(file) != 0 && saved) {
        saved = false;
        error = errno;
    }
    if (!written)
        throw PngWriteError(failure + message);
    if (!saved)
        throw PngWriteError(failure + std::strerror(error));
}

} // namespace graph2d
