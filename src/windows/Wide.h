#pragma once
// The core speaks UTF-8; Win32's wide functions speak UTF-16.

#include <string>
#include <string_view>

namespace graph2d {

std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view wide);

} // namespace graph2d
