#pragma once
// Check of a typed formula and its rewriting as an opcode string.

#include <string>

namespace graph2d {

// Upper-cases and tests the formula and returns its opcode string (function
// names and unary minus as single bytes), or exactly "Chybny vyraz" when a test
// fails. An empty formula fails.
std::string TranslateExpression(std::string formulaText);

} // namespace graph2d
