#pragma once
// Reading UTF-8 text as code points.

#include <string>
#include <string_view>

namespace graph2d {

// Code points of UTF-8 text; a byte that starts no valid sequence stands for itself.
std::u32string DecodeUtf8(std::string_view text);

} // namespace graph2d
