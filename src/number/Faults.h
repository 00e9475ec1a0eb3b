#pragma once
// The floating-point faults the processor would trap on, as C++ exceptions
// carrying the texts the user sees. They are raised by explicit checks.

#include <stdexcept>

namespace graph2d {

// A fault the processor would raise; what() is the text shown to the user.
class FloatingPointFault : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class DivisionByZeroFault : public FloatingPointFault {
  public:
    DivisionByZeroFault() : FloatingPointFault("Floating point division by zero") {}
};

class OverflowFault : public FloatingPointFault {
  public:
    OverflowFault() : FloatingPointFault("Floating point overflow") {}
};

class InvalidOperationFault : public FloatingPointFault {
  public:
    InvalidOperationFault() : FloatingPointFault("Invalid floating point operation") {}
};

} // namespace graph2d
