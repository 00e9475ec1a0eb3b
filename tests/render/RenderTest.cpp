// graph2d-render as a user runs it: exit statuses, the PNG and the CSV.

#include "plot/PlotCommand.h"
#include "support/PngReader.h"
#include "support/RunProgram.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

using namespace graph2d;
using graph2d::testing_support::ReadPng;
using graph2d::testing_support::RunProgram;
using graph2d::testing_support::RunResult;
using graph2d::testing_support::ScratchFolder;

namespace {

// Runs the built program through a shell and keeps its files in a scratch folder. googletest makes
// a new fixture for each test, so the folder object is shared only by the runs within one test.
class Render : public testing::Test {
  protected:
    // Runs graph2d-render with `arguments` (already quoted for the shell).
    RunResult Run(const std::string& arguments) {
        return RunProgram(GRAPH2D_RENDER, arguments, dir_ / "stderr");
    }

    // The same path at each call, so a second run in a test replaces the first picture. The name
    // is also the program's default, which WritesPlotPngWhenNoOutputIsNamed relies on.
    std::string Output() const { return (dir_ / "plot.png").string(); }

    ScratchFolder dir_;
};

// The program's defaults are checked against a TPlotCommand given an untouched TPanelTexts, so the
// two sets of defaults cannot drift apart unnoticed.
TEST_F(Render, DefaultsGiveThePictureOfTheDrawButton) {
    const RunResult run = Run("--output '" + Output() + "'");
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Err, "");

    const auto png = ReadPng(Output());
    ASSERT_EQ(png.Width, 500u);
    ASSERT_EQ(png.Height, 500u);
    EXPECT_EQ(png.BitDepth, 8);
    EXPECT_EQ(png.ColorType, PNG_COLOR_TYPE_PALETTE);
    ASSERT_EQ(png.Palette.size(), 256u);
    EXPECT_EQ(png.Palette[180].red, 0);
    EXPECT_EQ(png.Palette[180].green, 0);
    EXPECT_EQ(png.Palette[180].blue, 255);
    EXPECT_EQ(png.Palette[255].red, 255);

    // The same command in this process gives the same pixels.
    TDraw2D plane;
    plane.InitPlane(500, 500);
    TPlotCommand command;
    ASSERT_EQ(command.Explicit_Curve(TPanelTexts{}, plane).Kind, TPlotOutcome::TKind::Drawn);
    for (int row = 0; row < 500; ++row) {
        // A scan line holds one palette index per pixel, as a row of the 8-bit PNG does, so the
        // bytes compare directly.
        const std::uint8_t* expected = plane.Image1.Picture.ScanLine(row);
        ASSERT_TRUE(std::equal(expected, expected + 500, png.Rows[row].begin())) << "row " << row;
    }
    EXPECT_EQ(png.Rows[417][20], 5); // the red x axis
    EXPECT_EQ(png.Rows[0][0], 255);  // the background
}

TEST_F(Render, WritesPlotPngWhenNoOutputIsNamed) {
    const std::filesystem::path before = std::filesystem::current_path();
    // Without --output the name is relative, so the program must be started inside the scratch
    // folder.
    std::filesystem::current_path(dir_.Path());
    const RunResult run = Run("--no-axes");
    // Restored before the first ASSERT, which would return from the test and leave later tests in
    // the wrong folder.
    std::filesystem::current_path(before);
    ASSERT_EQ(run.Status, 0) << run.Err;
    const auto png = ReadPng(Output());
    EXPECT_EQ(png.Width, 500u);
    EXPECT_EQ(png.ColorType, PNG_COLOR_TYPE_PALETTE);
}

TEST_F(Render, SamplesAreWrittenAsShortestDecimals) {
    const RunResult run = Run("--function x --x1 0 --x2 1 --segments 10 --no-axes --output '" +
                              Output() + "' --samples -");
    ASSERT_EQ(run.Status, 0) << run.Err;
    std::istringstream lines(run.Out);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "x,y");
    int count = 0;
    std::string last;
    while (std::getline(lines, line)) {
        ++count;
        last = line;
    }
    // 10 segments have 11 end points. Adding the double 0.1 ten times gives 0.9999999999999999,
    // not 1, and the last line must show this sum in the fewest digits that read back to the same
    // double.
    EXPECT_EQ(count, 11);
    EXPECT_EQ(last, "0.9999999999999999,0.9999999999999999");
}

TEST_F(Render, SamplesGoToAFile) {
    const std::string csv = (dir_ / "samples.csv").string();
    ASSERT_EQ(Run("--output '" + Output() + "' --samples '" + csv + "'").Status, 0);
    std::ifstream file(csv);
    std::string line;
    int count = -1; // the header
    // A file that is not there gives no lines, leaves the count at -1 and fails the test.
    while (std::getline(file, line))
        ++count;
    EXPECT_EQ(count, 500);
}

// Three kinds of error share status 1: a formula that does not parse, a fault while calculating,
// and a number field that does not read.
TEST_F(Render, AnErrorBoxEndsWithStatusOneAndStillWritesThePicture) {
    RunResult run = Run("--function sinx --output '" + Output() + "' --samples -");
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, "Chybny vyraz\n");
    EXPECT_EQ(run.Out, ""); // no samples after an error
    const auto png = ReadPng(Output());
    ASSERT_EQ(png.Height, 500u);
    EXPECT_EQ(png.Rows[417][20], 5); // the axes drawn before the failure stay

    run = Run("--function '0^(-1)' --output '" + Output() + "'");
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, "Floating point division by zero.\n");

    // The message must quote the text as typed, with its leading blank.
    run = Run("--x1 ' -1.5x' --output '" + Output() + "'");
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, "Chybné číslo v poli x1: \" -1.5x\"\n");
}

TEST_F(Render, UsageErrorsEndWithStatusTwo) {
    // An unknown option, an option without its value, an empty file name and an argument that is
    // no option.
    for (const char* arguments : {"--bogus", "--x1", "--output ''", "stray"}) {
        const RunResult run = Run(arguments);
        EXPECT_EQ(run.Status, 2) << arguments;
        EXPECT_NE(run.Err.find("usage: graph2d-render"), std::string::npos) << arguments;
    }
    // Help that was asked for goes to stdout with status 0; after an error the usage line goes to
    // stderr.
    const RunResult help = Run("--help");
    EXPECT_EQ(help.Status, 0);
    EXPECT_NE(help.Out.find("usage: graph2d-render"), std::string::npos);
}

struct UsageCase {
    const char* Name;
    const char* Arguments;
    const char* Message; // the first line on stderr
};

std::ostream& operator<<(std::ostream& out, const UsageCase& c) {
    return out << c.Name;
}

// Render is already a testing::Test, so the parameter comes from WithParamInterface; TestWithParam
// would add a second Test base.
class RenderUsage : public Render, public testing::WithParamInterface<UsageCase> {};

TEST_P(RenderUsage, NamesTheBadArgumentAndWritesNoPicture) {
    // A valid --output is given, so that the missing picture is due to the bad argument alone. It
    // must not come last: '--x2' would take '--output' as its value, and no value would be
    // missing.
    const RunResult run = Run("--output '" + Output() + "' " + GetParam().Arguments);
    EXPECT_EQ(run.Status, 2);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err.substr(0, run.Err.find('\n')), GetParam().Message);
    EXPECT_NE(run.Err.find("Try 'graph2d-render --help'"), std::string::npos) << run.Err;
    EXPECT_FALSE(std::filesystem::exists(Output()));
}

// '--x' is ambiguous because it begins two options; a beginning that fits one alone, such as
// '--out' in the test below, is accepted.
INSTANTIATE_TEST_SUITE_P(
    Table, RenderUsage,
    testing::Values(
        UsageCase{"unknown", "--bogus", "graph2d-render: unrecognized option '--bogus'"},
        UsageCase{"unknown_short", "-q", "graph2d-render: invalid option -- 'q'"},
        UsageCase{"value_missing", "--x2", "graph2d-render: option '--x2' requires an argument"},
        UsageCase{"ambiguous", "--x 2",
                  "graph2d-render: option '--x' is ambiguous; possibilities: '--x1' '--x2'"},
        UsageCase{"value_not_taken", "--axes=yes",
                  "graph2d-render: option '--axes' doesn't allow an argument"},
        UsageCase{"stray", "sin", "graph2d-render: unexpected argument 'sin'"}),
    [](const testing::TestParamInfo<UsageCase>& row) { return row.param.Name; });

TEST_F(Render, AValueMayFollowItsOptionAfterAnEqualsSign) {
    // A value that starts with '-' is a value, not an option, in either form.
    const std::string separate = (dir_ / "separate.png").string();
    ASSERT_EQ(Run("--x1 -3.5 --function -x --out '" + separate + "'").Status, 0);
    ASSERT_EQ(Run("--x1=-3.5 --function=-x --output='" + Output() + "'").Status, 0);
    EXPECT_TRUE(ReadPng(Output()).Rows == ReadPng(separate).Rows);
    // Leaves --x1 out: the picture must change, or the two equal pictures above could both have
    // ignored -3.5.
    const std::string other = (dir_ / "other.png").string();
    ASSERT_EQ(Run("--function=-x --output='" + other + "'").Status, 0);
    EXPECT_FALSE(ReadPng(other).Rows == ReadPng(separate).Rows);
}

struct AnswerCase {
    const char* Name;
    const char* Arguments;
    bool Help; // the help, else the version
};

std::ostream& operator<<(std::ostream& out, const AnswerCase& c) {
    return out << c.Name;
}

class RenderAnswers : public Render, public testing::WithParamInterface<AnswerCase> {};

// Asked for both, the program gives the help, in whichever order they come.
TEST_P(RenderAnswers, HelpComesBeforeTheVersion) {
    const RunResult run = Run(GetParam().Arguments);
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Err, "");
    if (GetParam().Help) {
        // rfind from position 0 can match only at the start, so this asks whether the output
        // begins with the usage.
        EXPECT_EQ(run.Out.rfind("usage: graph2d-render [--function TEXT]", 0), 0u) << run.Out;
        EXPECT_NE(run.Out.find("Exit status: 0 drawn"), std::string::npos) << run.Out;
    } else {
        EXPECT_EQ(run.Out, "graph2d-render (graph2d) " GRAPH2D_VERSION "\n");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, RenderAnswers,
    testing::Values(AnswerCase{"version", "--version", false}, AnswerCase{"help", "--help", true},
                    AnswerCase{"help_then_version", "--help --version", true},
                    AnswerCase{"version_then_help", "--version --help", true},
                    AnswerCase{"short_help_after_version", "--version -h", true}),
    [](const testing::TestParamInfo<AnswerCase>& row) { return row.param.Name; });

// A tab before or after a typed number is a blank, as in the panel's edits.
TEST_F(Render, TabsAroundANumberAreBlanks) {
    const std::string plain = (dir_ / "plain.png").string();
    ASSERT_EQ(Run("--x1 -1.5 --y2 3 --output '" + plain + "'").Status, 0);
    // C++ makes each \t a real tab, and the single quotes carry it through the shell as part of
    // the value.
    const RunResult run = Run("--x1 '\t-1.5' --y2 '3\t' --output '" + Output() + "'");
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_TRUE(ReadPng(Output()).Rows == ReadPng(plain).Rows);
}

} // namespace
