#pragma once
// The function names of the formula language.

#include <array>
#include <string_view>

namespace graph2d {

// Entries 1 to 14 at indices 0 to 13. The translation searches entries 1 to 13
// only: "E" never matches (a lone letter is judged as a variable) and "PI" has
// a test of its own.
inline constexpr std::array<std::string_view, 14> FunctionNames = {
    "E",      "ABS",    "SIN", "SQR", "SQRT", "COS", "ARCTAN",
    "ARCSIN", "ARCCOS", "EXP", "LN",  "TAN",  "FA",  "PI",
};

} // namespace graph2d
