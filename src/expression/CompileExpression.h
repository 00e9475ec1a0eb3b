#pragma once
// The postfix compiler: formula text to TPostfixProgram.

#include "expression/PostfixProgram.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace graph2d {

// Reads one token of an opcode string at Position (counted from 1). A run of
// digits and points gives kind '$' and its value, or kind '#' when it is no
// number, and Count = its length; any other byte gives that byte as the kind,
// Value and Count unwritten. False, nothing written, when Position lies past
// the end. A number beyond the double range raises OverflowFault.
bool ScanNumber(const std::string& Opcodes, std::size_t Position, double& Value, std::uint8_t& Kind,
                std::size_t& Count);

// Translates the formula and reorders it into postfix order. On success
// ErrorText is empty and Program holds the new program; on failure ErrorText is
// "Chybny vyraz" or "Chybne cislo" and Program is left as it was.
void CompileExpression(std::string FormulaText, std::string& ErrorText, TPostfixProgram& Program);

} // namespace graph2d
