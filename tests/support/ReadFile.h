#pragma once
// A whole file's bytes, for tests that compare what a program wrote.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace graph2d::testing_support {

// The file's bytes; empty when it cannot be read.
inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

} // namespace graph2d::testing_support
