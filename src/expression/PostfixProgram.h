#pragma once
// The compiled form of a formula and the variables it reads.

#include <array>
#include <cstdint>

namespace graph2d {

// One step of a program: a kind byte (a character or an opcode byte) and, for
// numbers (kind '$'), the value; 0 for every other kind.
struct TPostfixItem {
    std::uint8_t Kind = '%';
    double Value = 0.0;
};

// 256 items run from item 0 up to the first item of kind '%' (the end mark).
// A plain value: copied whole, owns nothing.
using TPostfixProgram = std::array<TPostfixItem, 256>;

// The eight formula variables. The plot command writes X before each
// evaluation; nothing writes the others, so they stay 0.
struct TVariableBank {
    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;
    double K = 0.0;
    double N = 0.0;
    double R = 0.0;
    double S = 0.0;
    double T = 0.0;
};

} // namespace graph2d
