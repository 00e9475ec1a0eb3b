// graph2d-render with file names and texts beyond ASCII, and its CSV: the
// names reach the file system whole, a text comes back whole in a message,
// and the samples are lines ended by LF alone, in a file or on stdout. On
// Windows each of these takes its own path (wide names, binary streams).

#include "support/ReadFile.h"
#include "support/RunProgram.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>

using namespace graph2d::testing_support;

namespace {

// `--function x` from 0 to 1 in 4 segments: every sample is a binary fraction.
constexpr const char* kPlot = "--function x --x1 0 --x2 1 --segments 4 --no-axes";
constexpr const char* kSamples = "x,y\n0,0\n0.25,0.25\n0.5,0.5\n0.75,0.75\n1,1\n";

class RenderFileNames : public testing::Test {
  protected:
    RunResult Run(const std::string& arguments) {
        return RunProgram(GRAPH2D_RENDER, arguments, dir_ / "stderr");
    }

    ScratchFolder dir_;
};

TEST_F(RenderFileNames, PictureAndSamplesKeepTheirNames) {
    const std::filesystem::path picture = dir_ / "graf žluťoučký κόσμος 日本.png";
    const std::filesystem::path samples = dir_ / "vzorky ř.csv";
    const RunResult run = Run(std::string(kPlot) + " --output " + ShellQuoted(picture.string()) +
                              " --samples " + ShellQuoted(samples.string()));
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(ReadFile(picture).substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(ReadFile(samples), kSamples);
    // Nothing else was made, under a mangled name.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.Path()),
                            std::filesystem::directory_iterator()),
              3); // the two and stderr
}

TEST_F(RenderFileNames, SamplesOnStandardOutputEndWithLfAlone) {
    const RunResult run = Run(std::string(kPlot) + " --output " +
                              ShellQuoted((dir_ / "p.png").string()) + " --samples -");
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, kSamples);
}

TEST_F(RenderFileNames, ATextComesBackWholeInItsMessage) {
    const RunResult run = Run("--x1 'π≈3,14' --output " + ShellQuoted((dir_ / "p.png").string()));
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, "Chybné číslo v poli x1: \"π≈3,14\"\n");
}

TEST_F(RenderFileNames, AnUnwritableNameIsNamedWhole) {
    const std::string picture = (dir_ / "chybí" / "obrázek.png").string();
    const RunResult run = Run("--output " + ShellQuoted(picture));
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err.rfind("graph2d-render: Cannot write the PNG file \"" + picture + "\": ", 0),
              0u)
        << run.Err;
}

} // namespace
