/*
 * Hands every input from libFuzzer to the shared RunFormula body.
 */
#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    graph2d::fuzz::RunFormula(data, size);
    return 0;
}
