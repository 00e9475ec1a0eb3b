// Two graph2d-render programs run on the table of plots in AgreementPlots.tsv:
// in a native build this build's and the other backend's (the x87 beside the
// software number); in a cross build this build's under the emulator and the
// build machine's. Each must end as the table's outcome column says: drawn
// (exit status 0, nothing on standard error), or the box's text on standard
// error with exit status 1 (the program does not show the box's caption). With
// GRAPH2D_SAMPLE_PLACES 0 (two programs on the software number) the pictures
// and the samples must be the same, bit for bit, on every row. With 1 (the
// x87 against the software number) the samples may lie one place apart, and
// the rows marked chaotic, where such a place grows into another curve, are
// only counted. The test prints the samples and pixels that differ. With
// GRAPH2D_SAME_FILES (a Windows build against the build machine's) the PNG
// files and the CSV must be the same bytes, too.

#include "support/PngReader.h"
#include "support/ReadFile.h"
#include "support/RunProgram.h"
#include "support/Samples.h"
#include "support/ScratchFolder.h"
#include "support/TableFile.h"

#include "expression/FunctionNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

using namespace graph2d::testing_support;

namespace {

struct TPlot {
    std::string Name;
    std::string Function;
    std::string X1, X2, Y1, Y2, Segments;
    bool Axes = true;
    // "drawn", or the caption of the box the Draw ends with.
    std::string Outcome;
    std::string Text; // the box's text
    bool Chaotic = false;

    bool Drawn() const { return Outcome == "drawn"; }
};

void PrintTo(const TPlot& plot, std::ostream* out) {
    *out << plot.Name;
}

std::vector<TPlot> ReadPlots() {
    std::vector<TPlot> plots;
    for (const std::vector<std::string>& f : ReadTableFile(GRAPH2D_AGREEMENT_PLOTS, 11)) {
        plots.push_back({f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7] == "1", f[8], f[9],
                         f[10] == "chaotic"});
        const TPlot& p = plots.back();
        // A drawn row has no text; a box has one of the two captions and a text.
        const bool box = (p.Outcome == "Error" || p.Outcome == "graph2d") && !p.Text.empty();
        if (p.Drawn() ? !p.Text.empty() : !box)
            throw std::runtime_error("row " + p.Name +
                                     " of " GRAPH2D_AGREEMENT_PLOTS
                                     " has no outcome that a Draw can have");
    }
    if (plots.empty())
        throw std::runtime_error("no plots in " GRAPH2D_AGREEMENT_PLOTS);
    return plots;
}

// Whether the formula names the function `name` (upper case), as a whole name
// followed by its parenthesis: SIN( inside ARCSIN( does not count.
bool Names(std::string formula, std::string_view name) {
    std::transform(formula.begin(), formula.end(), formula.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    const std::string called = std::string(name) + (name == "PI" ? "" : "(");
    for (std::size_t at = formula.find(called); at != std::string::npos;
         at = formula.find(called, at + 1))
        if (at == 0 || std::isalpha(static_cast<unsigned char>(formula[at - 1])) == 0)
            return true;
    return false;
}

// Every name of the formula language is compared in a plot that draws. "E"
// is left out: a lone letter is never a name.
TEST(AgreementTable, EveryFunctionDraws) {
    const std::vector<TPlot> plots = ReadPlots();
    for (const std::string_view name : graph2d::FunctionNames) {
        if (name == "E")
            continue;
        EXPECT_TRUE(
            std::any_of(plots.begin(), plots.end(),
                        [&](const TPlot& p) { return p.Drawn() && Names(p.Function, name); }))
            << "no drawn plot uses " << name;
    }
}

int SampleDifferences = 0;
int PixelDifferences = 0;

class BackendAgreement : public testing::TestWithParam<TPlot> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(GRAPH2D_RENDER_REFERENCE))
            << GRAPH2D_RENDER_REFERENCE << " is missing: build it first";
    }
    static void TearDownTestSuite() {
        std::printf("between the two programs: %d samples and %d pixels differ\n",
                    SampleDifferences, PixelDifferences);
    }

    RunResult Run(const char* program, TRunOn where, const std::string& picture) {
        const TPlot& p = GetParam();
        const std::string arguments =
            "--function " + ShellQuoted(p.Function) + " --x1 " + ShellQuoted(p.X1) + " --x2 " +
            ShellQuoted(p.X2) + " --y1 " + ShellQuoted(p.Y1) + " --y2 " + ShellQuoted(p.Y2) +
            " --segments " + ShellQuoted(p.Segments) + (p.Axes ? " --axes" : " --no-axes") +
            " --output " + ShellQuoted((dir_ / picture).string()) + " --samples -";
        return RunProgram(program, arguments, dir_ / "stderr", where);
    }

    ScratchFolder dir_;
};

TEST_P(BackendAgreement, SameOutcomePictureAndSamples) {
    const RunResult reference =
        Run(GRAPH2D_RENDER_REFERENCE, GRAPH2D_REFERENCE_RUNS_ON, "reference.png");
    const RunResult compared = Run(GRAPH2D_RENDER_COMPARED, TRunOn::ThisBuild, "compared.png");
    const TPlot& plot = GetParam();
    // Each program ends as the table says, so both end alike.
    const int status = plot.Drawn() ? 0 : 1;
    const std::string err = plot.Drawn() ? "" : plot.Text + "\n";
    EXPECT_EQ(reference.Status, status) << "the reference program";
    EXPECT_EQ(reference.Err, err) << "the reference program";
    EXPECT_EQ(compared.Status, status) << "this build's program";
    EXPECT_EQ(compared.Err, err) << "this build's program";
    // Between two arithmetics a chaotic plot is only counted.
    const bool checked = GRAPH2D_SAMPLE_PLACES == 0 || !plot.Chaotic;

#ifdef GRAPH2D_SAME_FILES
    EXPECT_EQ(reference.Out, compared.Out) << "the CSV differs";
    EXPECT_TRUE(ReadFile(dir_ / "reference.png") == ReadFile(dir_ / "compared.png"))
        << "the PNG files differ";
#endif

    const auto a = ReadPng((dir_ / "reference.png").string());
    const auto b = ReadPng((dir_ / "compared.png").string());
    ASSERT_EQ(a.Height, 500u);
    ASSERT_EQ(b.Rows.size(), a.Rows.size());
    int pixels = 0;
    for (std::size_t row = 0; row < a.Rows.size(); ++row)
        for (std::size_t column = 0; column < a.Rows[row].size(); ++column)
            pixels += a.Rows[row][column] != b.Rows[row][column] ? 1 : 0;
    if (checked) {
        EXPECT_EQ(pixels, 0) << "pixels differ";
    }

    const std::vector<TSample> sa = ReadSamples(reference.Out);
    const std::vector<TSample> sb = ReadSamples(compared.Out);
    ASSERT_EQ(sa.size(), sb.size());
    // A drawn plot has at least its first sample; a box, none in the CSV.
    EXPECT_EQ(sa.empty(), !plot.Drawn()) << sa.size() << " samples";
    int samples = 0;
    for (std::size_t i = 0; i < sa.size(); ++i) {
        EXPECT_EQ(sa[i].x, sb[i].x) << "sample " << i;
        const std::uint64_t apart = PlacesApart(sa[i].y, sb[i].y);
        if (checked) {
            EXPECT_LE(apart, GRAPH2D_SAMPLE_PLACES)
                << "sample " << i << ": " << sa[i].y << " and " << sb[i].y;
        }
        samples += apart != 0 ? 1 : 0;
    }
    SampleDifferences += samples;
    PixelDifferences += pixels;
    if (samples > 0 || pixels > 0)
        std::printf("%s: %d of %zu samples and %d pixels differ\n", GetParam().Name.c_str(),
                    samples, sa.size(), pixels);
}

INSTANTIATE_TEST_SUITE_P(Table, BackendAgreement, testing::ValuesIn(ReadPlots()),
                         [](const testing::TestParamInfo<TPlot>& row) { return row.param.Name; });

} // namespace
