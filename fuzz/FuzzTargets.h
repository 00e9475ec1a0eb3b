#pragma once
// The bodies of the fuzz targets, shared by the libFuzzer entry points and by
// the test that replays the corpus.

#include <cstddef>
#include <cstdint>

namespace graph2d::fuzz {

// A formula text through the compiler, then the evaluator at a handful of x.
void RunFormula(const std::uint8_t* data, std::size_t size);

// Panel texts (formula, x1, x2, y1, y2, segments, one per line; a sixth line
// break followed by '0' hides the axes) through the whole plot command.
void RunPlot(const std::uint8_t* data, std::size_t size);

} // namespace graph2d::fuzz
