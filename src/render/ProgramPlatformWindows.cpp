#include "render/ProgramPlatform.h"

#include "raster/Utf16.h"

#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <memory>

namespace graph2d::render {

namespace {

struct TLocalFree {
    void operator()(wchar_t** block) const { LocalFree(static_cast<HLOCAL>(block)); }
};

} // namespace

// The C run-time's argv holds the command line in the ANSI code page, where
// most of the world's letters become '?'; the wide command line holds them all.
std::vector<std::string> ProgramArguments(int argc, char** argv) {
    int count = 0;
    const std::unique_ptr<wchar_t*, TLocalFree> wide(CommandLineToArgvW(GetCommandLineW(), &count));
    if (!wide)
        return {argv, argv + argc};
    std::vector<std::string> arguments;
    arguments.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        arguments.push_back(Utf8(wide.get()[i]));
    return arguments;
}

void UseBinaryStandardStreams() {
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

} // namespace graph2d::render
