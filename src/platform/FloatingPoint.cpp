#include "platform/FloatingPoint.h"

#include "platform/ExtendedMath.h"

#include <cfenv>
#include <cmath>

namespace graph2d {

namespace {
constexpr Extended kInt32Min = -2147483648.0L;
constexpr Extended kInt32Max = 2147483647.0L;
} // namespace

std::int32_t RoundInt32(Extended v) {
    // frndint follows the rounding mode, which stays round-to-nearest-even; it
    // is many times faster than nearbyintl, which saves and restores the
    // floating-point environment, and the plane rounds twice per point.
    const Extended r = x87::RoundToWhole(v);
    if (!(r >= kInt32Min && r <= kInt32Max))
        throw InvalidOperationFault();
    return static_cast<std::int32_t>(r);
}

std::int32_t TruncInt32(Extended v) {
    const Extended r = std::truncl(v);
    if (!(r >= kInt32Min && r <= kInt32Max))
        throw InvalidOperationFault();
    return static_cast<std::int32_t>(r);
}

} // namespace graph2d
