#pragma once
// The opcode alphabet: the bytes of a translated formula and the item kinds of
// a postfix program that are not plain characters.

#include <cstdint>
#include <string_view>

namespace graph2d {

inline constexpr std::uint8_t kUnaryMinus = 0xC7;
inline constexpr std::uint8_t kSin = 0xC8;
inline constexpr std::uint8_t kCos = 0xC9;
inline constexpr std::uint8_t kExp = 0xCA;
inline constexpr std::uint8_t kLn = 0xCB;
inline constexpr std::uint8_t kArcTan = 0xCC;
inline constexpr std::uint8_t kTan = 0xCD;
inline constexpr std::uint8_t kSqr = 0xCE;
inline constexpr std::uint8_t kSqrt = 0xCF;
inline constexpr std::uint8_t kAbs = 0xD0;
inline constexpr std::uint8_t kArcSin = 0xD1;
inline constexpr std::uint8_t kArcCos = 0xD2;
inline constexpr std::uint8_t kFactorial = 0xD3;

// Kinds of postfix items that never stand in an opcode string.
inline constexpr std::uint8_t kNumberKind = '$';
inline constexpr std::uint8_t kEndMark = '%';
// What ScanNumber reports for a run of digits that is no number ("1..5").
inline constexpr std::uint8_t kBadNumberKind = '#';
// The translated name "PI".
inline constexpr std::uint8_t kPiCode = 'P';

// The letters of the formula's variables, which stand for themselves in the
// translated formula and in the program; TVariableBank holds one value each.
inline constexpr std::string_view kVariableLetters = "KNRSTXYZ";

constexpr bool IsVariableLetter(std::uint8_t c) {
    return c != 0 && kVariableLetters.find(static_cast<char>(c)) != std::string_view::npos;
}

// π as a double: the value of the name PI, and arccos(-1).
inline constexpr double kPi = 3.141592653589793;

// The twelve function codes, 0xC8 to 0xD3.
constexpr bool IsFunctionCode(std::uint8_t kind) {
    return kind >= kSin && kind <= kFactorial;
}

} // namespace graph2d
