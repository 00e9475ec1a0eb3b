#pragma once
// The fault of a failed Win32 call, with the text the application box shows.

#include <stdexcept>

namespace graph2d {

// The fault for the calling thread's last error: "Win32 Error.  Code: <n>."
// and, on the next line, Windows' text for the code; or, when Windows
// gives no code, the core's "A Win32 API function failed".
[[noreturn]] void ThrowLastError();

} // namespace graph2d
