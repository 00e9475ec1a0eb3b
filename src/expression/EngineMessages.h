#pragma once
// The texts the expression engine writes into the error text, in UTF-8, the
// encoding of the windows that show them. Callers compare them exactly.

#include <string_view>

namespace graph2d {

// The two compile messages, written without diacritics.
inline constexpr std::string_view kFaultyFormula = "Chybny vyraz";
inline constexpr std::string_view kFaultyNumber = "Chybne cislo";

// The evaluator's messages. kFaultyExpression is its own text, distinct from
// the compile message kFaultyFormula.
inline constexpr std::string_view kFaultyExpression = "Chybný výraz";
inline constexpr std::string_view kDivisionByZero = "Dělení nulou";
inline constexpr std::string_view kInadmissiblePowerBase = "Nepřípustný základ reálné mocniny";
inline constexpr std::string_view kInadmissibleLogarithmArgument = "Nepřípustný argument logaritmu";
inline constexpr std::string_view kUndefinedTangent = "Nedefinovaný tangens";
inline constexpr std::string_view kNegativeRootArgument = "Záporný argument odmocniny";
inline constexpr std::string_view kInadmissibleArcsinArgument = "Nepřípustný argument arcsin";
inline constexpr std::string_view kInadmissibleArccosArgument = "Nepřípustný argument arccos";
inline constexpr std::string_view kInadmissibleFactorialArgument =
    "Nepřípustný argument faktoriálu";

} // namespace graph2d
