/*
 * One pass takes a lead byte, gathers its continuation bytes and checks the result; ASCII goes
 * through the same fallback as a bad byte, which yields its own value.
 */
#include "raster/Utf8.h"

namespace graph2d {

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string codes;
    codes.reserve(text.size());
    const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = byteAt(i);
        const std::size_t extra = lead >= 0xF5   ? 0
                                  : lead >= 0xF0 ? 3
                                  : lead >= 0xE0 ? 2
                                  : lead >= 0xC2 ? 1
                                                 : 0;
        // Keeps the lead's payload bits: E2 82 AC has extra 2, mask 0x0F, and grows from 0x2 to
        // 0x82 to 0x20AC.
        char32_t code = lead & (0x7Fu >> (extra + 1));
        bool valid = extra > 0 && i + extra < text.size();
        for (std::size_t k = 1; valid && k <= extra; ++k) {
            valid = (byteAt(i + k) & 0xC0) == 0x80;
            code = (code << 6) | (byteAt(i + k) & 0x3Fu);
        }
        // Overlong forms, surrogates and values beyond U+10FFFF are not valid either.
        if (valid && ((extra == 2 && code < 0x800) || (extra == 3 && code < 0x10000) ||
                      (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF))
            valid = false;
        codes.push_back(valid ? code : char32_t{lead});
        // A failed sequence skips its lead only, so the bytes after it are tried afresh.
        i += valid ? extra + 1 : 1;
    }
    return codes;
}

} // namespace graph2d
