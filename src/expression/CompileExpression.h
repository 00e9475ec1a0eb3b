#pragma once
// The postfix compiler: formula text to TPostfixProgram.

#include "expression/PostfixProgram.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace graph2d {

// Reads one token of `opcodes` at `position` (counted from 1). A run of
// digits and points gives kind '$' and its value, or kind '#' when it is no
// number, and `count` = its length; any other byte gives that byte as the
// kind, `value` and `count` unwritten. False, nothing written, when `position`
// lies past the end. A number beyond the double range raises OverflowFault.
bool ScanNumber(const std::string& opcodes, std::size_t position, double& value, std::uint8_t& kind,
                std::size_t& count);

// Translates the formula and reorders it into postfix order. On success
// `errorText` is empty and `program` holds the new program; on failure
// `errorText` is "Chybny vyraz" or "Chybne cislo" and `program` is left as it was.
void CompileExpression(std::string formulaText, std::string& errorText, TPostfixProgram& program);

} // namespace graph2d
