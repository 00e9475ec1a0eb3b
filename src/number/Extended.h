#pragma once
// Extended-precision numbers: the one header the core includes for its
// arithmetic, and the choice of the backend that computes them.
//
// Arithmetic runs in the 80-bit extended format; every value that is stored
// (a field, a variable, a stack entry, a point) is a double. The faults that the
// processor would trap on (overflow, division by zero, invalid operation) are
// found by explicit checks and thrown as C++ exceptions carrying the texts the
// user sees. Underflow is silent: it gives 0 or a denormal.
//
// The extended type comes from one of two backends, chosen when the build is
// configured (GRAPH2D_EXTENDED): x87, the processor's own format and
// instructions (x87/ExtendedX87.h), or portable, the same format in software
// (portable/ExtendedPortable.h). Both offer the same names in graph2d::extended, so the
// code above this header is the same for either. Each public operation that
// computes on its own holds an extended::ControlWordGuard, so that the x87
// works at 64-bit precision, rounding to nearest, whatever its caller set.

#if defined(GRAPH2D_EXTENDED_X87) == defined(GRAPH2D_EXTENDED_PORTABLE)
#error "define exactly one of GRAPH2D_EXTENDED_X87 and GRAPH2D_EXTENDED_PORTABLE (CMake does)"
#endif

#if defined(GRAPH2D_EXTENDED_X87)
#include "number/x87/ExtendedX87.h"
#else
#include "number/portable/ExtendedPortable.h"
#endif

#include "number/Faults.h"

#include <cstdint>
#include <limits>

namespace graph2d {

#if defined(GRAPH2D_EXTENDED_X87)
namespace extended = x87;
#else
namespace extended = portable;
#endif

using Extended = extended::Extended;
static_assert(std::numeric_limits<double>::is_iec559);

// Rounds an extended value to the nearest double. A finite value beyond the
// double range is an overflow; a NaN can only come from an invalid operation.
inline double StoreDouble(Extended v) {
    const auto d = static_cast<double>(v);
    if (d - d != 0.0) [[unlikely]] {
        if (d != d)
            throw InvalidOperationFault();
        throw OverflowFault();
    }
    return d;
}

// a / b in extended precision: b = 0 is a division by zero, 0 / 0 an invalid operation.
inline Extended Divide(Extended a, Extended b) {
    if (b == 0) [[unlikely]] {
        if (a == 0)
            throw InvalidOperationFault();
        throw DivisionByZeroFault();
    }
    return a / b;
}

// Rounds to the nearest 32-bit integer, an exact half to the even neighbour.
// A result outside the 32-bit range is an invalid operation.
std::int32_t RoundInt32(Extended v);

// Truncates toward zero into a 32-bit integer; out of range is an invalid operation.
std::int32_t TruncInt32(Extended v);

} // namespace graph2d
