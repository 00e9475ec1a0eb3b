#pragma once
// The extended backend of the core a benchmark file is compiled against.

namespace graph2d_bench {

#if defined(GRAPH2D_EXTENDED_X87)
inline constexpr const char* kBackend = "x87";
#else
inline constexpr const char* kBackend = "portable";
#endif

} // namespace graph2d_bench
