/*
 * Both directions call the Windows converter twice: first without a buffer to learn the length,
 * then to fill a string of exactly that length. Wide and WideExact share Convert and differ in the
 * flag that makes invalid input fail.
 */
#include "raster/Utf16.h"

#include <windows.h>

namespace graph2d {

namespace {

// MultiByteToWideChar with `flags`; nothing when it refuses the text.
std::optional<std::wstring> Convert(std::string_view utf8, DWORD flags) {
    // Windows fails on a zero length, so without this WideExact would report empty text as
    // invalid.
    if (utf8.empty())
        return std::wstring();
    const int size = static_cast<int>(utf8.size());
    // The explicit size keeps a terminating null out of the count.
    const int length = MultiByteToWideChar(CP_UTF8, flags, utf8.data(), size, nullptr, 0);
    if (length <= 0)
        return std::nullopt;
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    if (MultiByteToWideChar(CP_UTF8, flags, utf8.data(), size, wide.data(), length) != length)
        return std::nullopt;
    return wide;
}

} // namespace

std::wstring Wide(std::string_view utf8) {
    return Convert(utf8, 0).value_or(std::wstring());
}

std::optional<std::wstring> WideExact(std::string_view utf8) {
    return Convert(utf8, MB_ERR_INVALID_CHARS);
}

std::string Utf8(std::wstring_view wide) {
    if (wide.empty())
        return {};
    const int size = static_cast<int>(wide.size());
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    if (length <= 0)
        return {};
    std::string utf8(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

} // namespace graph2d
