#pragma once
// The postfix evaluator and its two helpers.

#include "expression/PostfixProgram.h"

#include <cstdint>
#include <string>

namespace graph2d {

// Runs `program` on a value stack with the variables of `bank` and returns the
// result, which means something only when `errorText` is empty afterwards. A
// compile message in `errorText` is left as it is and nothing runs; otherwise
// `errorText` is cleared and receives the message of the first failure.
// Unchecked faults (overflow, 0 to a negative power, an exponent or factorial
// argument out of the 32-bit range) throw FloatingPointFault. Never changes or
// copies the program and allocates nothing on the way to a result.
double EvaluatePostfix(const TPostfixProgram& program, std::string& errorText,
                       const TVariableBank& bank);

// x to the whole power n, each product stored as a double, 1 / r for n < 0.
// Beyond 4096 products binary powering in extended precision gives the same
// power at once. Overflow and 0 to a negative power throw.
double IntPower(std::int32_t n, double x);

// n! as a double: 1 for n <= 1, exact up to 22!, OverflowFault above 170.
double Factorial(std::int32_t n);

} // namespace graph2d
