/*
 * Reads the thread's last error code and throws it as an exception, with Windows' message for it
 * converted from UTF-16 to UTF-8.
 */
#include "windows/Win32Error.h"

#include "raster/Bitmap.h"
#include "raster/Utf16.h"

#include <windows.h>

#include <string>

namespace graph2d {

namespace {

// Windows' text for `code`, without the line break it ends with.
std::string SystemText(DWORD code) {
    wchar_t* buffer = nullptr;
    // With ALLOCATE_BUFFER the call stores a pointer it allocates, hence the cast; IGNORE_INSERTS
    // leaves placeholders such as %1 alone, since no arguments are passed.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    if (length == 0 || buffer == nullptr)
        return {};
    std::wstring text(buffer, length);
    LocalFree(buffer);
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r'))
        text.pop_back();
    return Utf8(text);
}

} // namespace

void ThrowLastError() {
    // Read first, because later API calls, FormatMessageW included, may overwrite it.
    const DWORD code = GetLastError();
    if (code == ERROR_SUCCESS)
        throw PlatformLastError();
    throw std::runtime_error("Win32 Error.  Code: " + std::to_string(code) + ".\n" +
                             SystemText(code));
}

} // namespace graph2d
