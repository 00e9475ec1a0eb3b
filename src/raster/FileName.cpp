/*
 * Opens a file by its UTF-8 name, through wide strings on Windows and with the bytes unchanged
 * elsewhere.
 */
#include "raster/FileName.h"

#include <cerrno>

#ifdef _WIN32
#include "raster/Utf16.h"

#include <cwchar>
#endif

namespace graph2d {

#ifdef _WIN32

std::FILE* OpenFile(const std::string& path, const char* mode) {
    const std::optional<std::wstring> widePath = WideExact(path);
    const std::optional<std::wstring> wideMode = WideExact(mode);
    if (!widePath || !wideMode) {
        // No file call has run yet, so errno is set here for callers that report it, as WritePng
        // does.
        errno = EINVAL;
        return nullptr;
    }
    return _wfopen(widePath->c_str(), wideMode->c_str());
}

#else

std::FILE* OpenFile(const std::string& path, const char* mode) {
    return std::fopen(path.c_str(), mode);
}

#endif

} // namespace graph2d
