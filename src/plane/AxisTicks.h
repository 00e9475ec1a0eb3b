#pragma once
// Where an axis puts its ticks: the power-of-ten spacing and the first and
// last tick index, found with the same extended comparisons as a tick-by-tick
// search but in bounded time.

#include <cstdint>

namespace graph2d {

struct TAxisSpacing {
    double Spacing = 0.0;      // world distance between neighbouring ticks
    std::int32_t Exponent = 0; // the power of ten Spacing stands for
};

// From 1e30 down by the extended 0.1, each product stored as a double, to the
// first spacing that `to` - `from` spans at least three times. A width of zero
// ends in InvalidOperationFault, a negative one in DivisionByZeroFault, once
// the spacing has shrunk to 0.
TAxisSpacing FindAxisSpacing(double from, double to);

struct TTickRange {
    std::int64_t First = 0; // the first tick drawn
    std::int64_t Last = 0;  // the last tick drawn, never below First
};

// First tick: for `from` >= 0 the largest k >= 1 with k * `spacing` <= `from`
// (else 1); for `from` < 0 the smallest k <= -1 with k * `spacing` >= `from`
// (else -1). Last tick: one below the largest m with m * `spacing` <= `to`, at
// least the first.
// Products are extended and compared unrounded. An index beyond the 64-bit
// range, or a spacing that is not positive, is an InvalidOperationFault.
TTickRange FindTicks(double from, double to, double spacing);

// The world position of tick k, stored as a double. Called per tick, it
// leaves the control word to its caller (DrawAxisX and DrawAxisY guard it).
double TickPosition(std::int64_t k, double spacing);

} // namespace graph2d
