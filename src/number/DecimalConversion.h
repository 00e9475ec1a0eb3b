#pragma once
// Decimal text to numbers and back, independent of the process locale.

#include "number/Extended.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace graph2d {

// Reads a text that is wholly a decimal number: blanks around it, an optional
// "+" or "-", digits with at most one "." (at least one digit), and an optional
// exponent "E" or "e" with an optional sign and digits. The result is the
// nearest extended value (infinite when beyond the extended range, 0 below it);
// any other text gives no value.
std::optional<Extended> ReadDecimal(std::string_view text);

// The plain decimal text of an integer: "-4", "0", "23".
std::string IntToText(std::int64_t value);

// The shortest decimal text that reads back to the same double.
std::string ShortestDecimal(double value);

} // namespace graph2d
