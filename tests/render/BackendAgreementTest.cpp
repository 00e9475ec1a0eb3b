// graph2d-render on the x87 backend and on the portable one, run on a table of
// plots: the pictures must be the same pixel for pixel, the exit statuses and
// messages the same, and the samples the same except where a transcendental
// result differs in the last place. The test prints how many samples do.

#include "support/PngReader.h"
#include "support/RunProgram.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using graph2d::testing_support::ReadPng;
using graph2d::testing_support::RunProgram;
using graph2d::testing_support::RunResult;
using graph2d::testing_support::ShellQuoted;

namespace {

struct TPlot {
    const char* name;
    const char* function;
    const char* x1 = "-2";
    const char* x2 = "2";
    const char* y1 = "-0.5";
    const char* y2 = "2.5";
    const char* segments = "500";
    bool axes = true;
};

struct TSample {
    double x = 0.0;
    double y = 0.0;
};

std::vector<TSample> ReadSamples(const std::string& csv) {
    std::vector<TSample> samples;
    std::istringstream lines(csv);
    std::string line;
    std::getline(lines, line); // the header
    while (std::getline(lines, line)) {
        const std::size_t comma = line.find(',');
        TSample s;
        std::from_chars(line.data(), line.data() + comma, s.x);
        std::from_chars(line.data() + comma + 1, line.data() + line.size(), s.y);
        samples.push_back(s);
    }
    return samples;
}

// How many doubles lie between a and b, for finite a and b of one sign.
std::uint64_t PlacesApart(double a, double b) {
    const auto ia = std::bit_cast<std::int64_t>(a);
    const auto ib = std::bit_cast<std::int64_t>(b);
    if ((ia < 0) != (ib < 0))
        return a == b ? 0 : UINT64_MAX; // +0 and -0 are equal
    return ia > ib ? static_cast<std::uint64_t>(ia - ib) : static_cast<std::uint64_t>(ib - ia);
}

int lastPlaceDifferences = 0;

class BackendAgreement : public testing::TestWithParam<TPlot> {
  protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("graph2d-backends-" + std::to_string(::getpid()) + "-" + GetParam().name);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    static void TearDownTestSuite() {
        std::printf("samples that differ in the last place between the backends: %d\n",
                    lastPlaceDifferences);
    }

    RunResult Run(const char* program, const std::string& picture) {
        const TPlot& p = GetParam();
        std::string arguments =
            "--function " + ShellQuoted(p.function) + " --x1 " + ShellQuoted(p.x1) + " --x2 " +
            ShellQuoted(p.x2) + " --y1 " + ShellQuoted(p.y1) + " --y2 " + ShellQuoted(p.y2) +
            " --segments " + ShellQuoted(p.segments) + (p.axes ? " --axes" : " --no-axes") +
            " --output " + ShellQuoted((dir / picture).string()) + " --samples -";
        return RunProgram(program, arguments, dir / "stderr");
    }

    std::filesystem::path dir;
};

TEST_P(BackendAgreement, SamePictureSameOutcomeSamplesToTheLastPlace) {
    const RunResult x87 = Run(GRAPH2D_RENDER, "x87.png");
    const RunResult portable = Run(GRAPH2D_RENDER_PORTABLE, "portable.png");
    EXPECT_EQ(x87.status, portable.status);
    EXPECT_EQ(x87.err, portable.err);

    const auto a = ReadPng((dir / "x87.png").string());
    const auto b = ReadPng((dir / "portable.png").string());
    ASSERT_EQ(a.height, 500u);
    ASSERT_EQ(b.rows.size(), a.rows.size());
    for (std::size_t row = 0; row < a.rows.size(); ++row)
        ASSERT_TRUE(a.rows[row] == b.rows[row]) << "row " << row << " differs";

    const std::vector<TSample> sa = ReadSamples(x87.out);
    const std::vector<TSample> sb = ReadSamples(portable.out);
    ASSERT_EQ(sa.size(), sb.size());
    int differences = 0;
    for (std::size_t i = 0; i < sa.size(); ++i) {
        EXPECT_EQ(sa[i].x, sb[i].x) << "sample " << i;
        const std::uint64_t apart = PlacesApart(sa[i].y, sb[i].y);
        EXPECT_LE(apart, 1u) << "sample " << i << ": " << sa[i].y << " and " << sb[i].y;
        differences += apart == 1 ? 1 : 0;
    }
    lastPlaceDifferences += differences;
    if (differences > 0)
        std::printf("%s: %d of %zu samples differ in the last place\n", GetParam().name,
                    differences, sa.size());
}

INSTANTIATE_TEST_SUITE_P(
    Table, BackendAgreement,
    testing::Values(
        TPlot{"Default", "sqrt(4.1-x^2)*abs(sin(15*x))"},
        TPlot{"DefaultWithoutAxes", "sqrt(4.1-x^2)*abs(sin(15*x))", "-2", "2", "-0.5", "2.5", "500",
              false},
        TPlot{"SineAndCosine", "sin(x)*cos(3*x)", "-7", "7", "-1.5", "1.5", "800"},
        TPlot{"Tangent", "tan(x)", "-1.5", "1.5", "-20", "20", "800"},
        TPlot{"ExpAndLn", "exp(-x*x/2)+ln(1+x*x)", "-4", "4", "-1", "4", "700"},
        TPlot{"ArcFunctions", "arcsin(x)+arccos(x/2)+arctan(5*x)", "-1", "1", "-3", "6", "400"},
        TPlot{"RealPowers", "abs(x)^0.37+2^x", "-3", "3", "-1", "10", "600"},
        TPlot{"FactorialsAndSquares", "x!/sqr(x+1)+sqrt(x)", "0", "12", "-1", "30000", "12"},
        TPlot{"Polynomial", "x-2*x^3/3+x^5/120-0.1", "-3", "3", "-10", "10", "799"},
        TPlot{"OneSegment", "x/3", "-1", "1", "-1", "1", "1"},
        TPlot{"FarRange", "x*x", "-1e150", "1e150", "-1e299", "1e301", "500"},
        TPlot{"TinyRange", "sin(x)", "1e-300", "3e-300", "0", "4e-300", "300"},
        TPlot{"ShiftedWindow", "1/x", "1000000", "1000003", "0.0000009", "0.000001", "250"},
        TPlot{"HugeSines", "sin(x)+cos(x)", "1e17", "1.00000001e17", "-2", "2", "500"},
        TPlot{"FarRangeWithoutAxes", "exp(x)", "-700", "700", "0", "1e300", "800", false},
        TPlot{"FaultyFormula", "sinx"}, TPlot{"DivisionByZero", "1/(x-x)"},
        TPlot{"LogarithmOfNegative", "ln(x)"}, TPlot{"NegativeRoot", "sqrt(x)"},
        TPlot{"ArcSineBeyondOne", "arcsin(x)"},
        TPlot{"TangentUndefined", "tan(x)", "1.5707963267948966", "2", "-1", "1"},
        TPlot{"PowerBase", "(x-3)^0.5"}, TPlot{"FactorialOfFraction", "x!"},
        TPlot{"OverflowingExp", "exp(x)", "700", "800", "0", "1"},
        TPlot{"OverflowingPower", "x^400", "1e300", "2e300", "0", "1"},
        TPlot{"ZeroToNegativePower", "0^(-1)"}, TPlot{"BadNumber", "x", " -1.5x"},
        TPlot{"TooManySegments", "x", "-2", "2", "-0.5", "2.5", "801"},
        TPlot{"EmptyWindow", "x", "1", "1"},
        TPlot{"DecimalComma", "x*0,1", "-2,5", "2,5", "-0,3", "0,3", "333"},
        TPlot{"BeyondTheDoubleRange", "x", "-2", "1e400"}),
    [](const testing::TestParamInfo<TPlot>& row) { return std::string(row.param.name); });

} // namespace
