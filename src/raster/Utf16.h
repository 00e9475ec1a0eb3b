#pragma once
// graph2d's text is UTF-8; Windows' wide functions take UTF-16. The one
// converter between the two, for every Windows program. Windows only.

#include <optional>
#include <string>
#include <string_view>

namespace graph2d {

// The UTF-16 form of `utf8`; each byte that starts no valid sequence becomes U+FFFD.
std::wstring Wide(std::string_view utf8);
// The UTF-16 form of `utf8`, or nothing when it is not valid UTF-8 (a file
// name must reach the file system as it was given, or not at all).
std::optional<std::wstring> WideExact(std::string_view utf8);
// The UTF-8 form of `wide`; an unpaired surrogate becomes U+FFFD.
std::string Utf8(std::wstring_view wide);

} // namespace graph2d
