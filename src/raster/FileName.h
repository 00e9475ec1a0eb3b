#pragma once
// File names are UTF-8 text throughout graph2d. POSIX systems take the bytes
// as they are; Windows takes wide names, into which they are converted, so
// that a name in any script reaches the file system whole.

#include <cstdio>
#include <string>

namespace graph2d {

// std::fopen of the UTF-8 name `path` with `mode` ("wb", "rb", ...); nullptr
// with errno set when the file cannot be opened (or the name is not UTF-8).
std::FILE* OpenFile(const std::string& path, const char* mode);

} // namespace graph2d
