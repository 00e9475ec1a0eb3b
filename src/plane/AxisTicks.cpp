#include "plane/AxisTicks.h"

#include "number/Extended.h"

#include <algorithm>

namespace graph2d {

namespace {

// Indices are whole extended values while they stay below 2^63 in magnitude,
// where every step by one is exact.
constexpr double kIndexLimit = 9223372036854775808.0; // 2^63

Extended WholeQuotient(double value, double spacing, Extended (*toWhole)(Extended)) {
    const Extended q = toWhole(Extended{value} / spacing);
    if (!(extended::Abs(q) < kIndexLimit))
        throw InvalidOperationFault();
    return q;
}

std::int64_t ToIndex(Extended k) {
    if (!(k >= -kIndexLimit && k < kIndexLimit))
        throw InvalidOperationFault();
    return static_cast<std::int64_t>(k);
}

} // namespace

TAxisSpacing FindAxisSpacing(double from, double to) {
    const extended::ControlWordGuard guard;
    const Extended width = Extended{to} - from;
    // The extended value nearest to 0.1 (extended::kTenth) steps the spacing down.
    TAxisSpacing result{1e30, 30};
    while (Divide(width, result.Spacing) < 3) {
        result.Spacing = StoreDouble(result.Spacing * extended::kTenth);
        --result.Exponent;
    }
    return result;
}

TTickRange FindTicks(double from, double to, double spacing) {
    if (!(spacing > 0)) // the searches below only end for a positive spacing
        throw InvalidOperationFault();
    const extended::ControlWordGuard guard;
    const Extended s = spacing;
    // A direct estimate, then the search's own tests settle the last step.
    Extended first = 0;
    if (from >= 0) {
        first = std::max(WholeQuotient(from, spacing, extended::Floor), Extended{1});
        while ((first + 1) * s <= from)
            first += 1;
        while (first > 1 && first * s > from)
            first -= 1;
    } else {
        first = std::min(WholeQuotient(from, spacing, extended::Ceil), Extended{-1});
        while ((first - 1) * s >= from)
            first -= 1;
        while (first < -1 && first * s < from)
            first += 1;
    }
    // The largest multiple at or below `to` is never marked.
    Extended top = WholeQuotient(to, spacing, extended::Floor);
    while ((top + 1) * s <= to)
        top += 1;
    while (top * s > to)
        top -= 1;

    TTickRange ticks;
    ticks.First = ToIndex(first);
    ticks.Last = ToIndex(std::max(top - 1, first));
    return ticks;
}

double TickPosition(std::int64_t k, double spacing) {
    return StoreDouble(static_cast<Extended>(k) * spacing);
}

} // namespace graph2d
