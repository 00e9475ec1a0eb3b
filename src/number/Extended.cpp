#include "number/Extended.h"

namespace graph2d {

namespace {
constexpr double kInt32Min = -2147483648.0;
constexpr double kInt32Max = 2147483647.0;

// r is a whole number within the 32-bit range.
std::int32_t ToInt32(Extended r) {
    return static_cast<std::int32_t>(static_cast<std::int64_t>(r));
}
} // namespace

std::int32_t RoundInt32(Extended v) {
    // frndint follows the rounding mode, round-to-nearest-even under the work
    // control word; it is many times faster than nearbyintl, which saves and
    // restores the floating-point environment, and the plane rounds twice per point.
    const Extended r = extended::RoundToWhole(v);
    if (!(r >= kInt32Min && r <= kInt32Max))
        throw InvalidOperationFault();
    return ToInt32(r);
}

std::int32_t TruncInt32(Extended v) {
    const Extended r = extended::Trunc(v);
    if (!(r >= kInt32Min && r <= kInt32Max))
        throw InvalidOperationFault();
    return ToInt32(r);
}

} // namespace graph2d
