#pragma once
// The encoding of an 80-bit extended value, the same for both backends.

#include <cstdint>

namespace graph2d {

// Sign in bit 15 of SignExponent and the biased exponent below it; the
// significand with its explicit integer bit in bit 63.
struct TExtendedBits {
    std::uint16_t SignExponent = 0;
    std::uint64_t Significand = 0;
    friend bool operator==(const TExtendedBits&, const TExtendedBits&) = default;
};

} // namespace graph2d
