// Every seed of the fuzzers and every input that once failed, replayed
// through the same code the fuzz targets run.

#include "FuzzTargets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

// Binary mode keeps CR LF as it is on every platform. A file that cannot be opened gives an empty
// vector.
std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// There is no result to compare: an input passes when the target returns without a failure. Either
// folder may be missing, but at least one input must be found, or a wrong path would pass without
// testing anything.
void Replay(const char* target, void (*run)(const std::uint8_t*, std::size_t)) {
    int replayed = 0;
    for (const char* folder : {"corpus", "regressions"}) {
        const std::filesystem::path dir = std::filesystem::path(GRAPH2D_FUZZ_DIR) / folder / target;
        if (!std::filesystem::exists(dir))
            continue;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            // Names the input in a failure reported while it runs.
            SCOPED_TRACE(entry.path().string());
            const std::vector<std::uint8_t> input = ReadFile(entry.path());
            run(input.data(), input.size());
            ++replayed;
        }
    }
    EXPECT_GT(replayed, 0) << "no inputs found for " << target;
}

TEST(CorpusReplay, Formula) {
    Replay("formula", graph2d::fuzz::RunFormula);
}

TEST(CorpusReplay, Plot) {
    Replay("plot", graph2d::fuzz::RunPlot);
}

} // namespace
