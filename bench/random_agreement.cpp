// Two graph2d-render programs on the same random plots: how often their
// outcomes, samples and pixels differ. Meant for graph2d-render (the software
// number) against graph2d-render-x87, whose transcendental instructions may
// round a result one place apart; any two builds can be compared.
//
//   random_agreement REFERENCE COMPARED [PLOTS [SEED]]
//
// The plots come from a fixed seed (1 unless given) through mt19937_64, whose
// sequence the C++ standard fixes, and the generator below uses its raw
// numbers only, so a seed gives the same plots with any compiler. Each plot is
// a random formula of the whole language over random ranges, segments and
// axes. The programs run one after the other; the last lines are the totals,
// and each plot whose outcome, samples or pixels differ is printed as the
// options that draw it again. The exit status is 1 when an outcome differs.

#include "support/PngReader.h"
#include "support/RunProgram.h"
#include "support/Samples.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

using graph2d::testing_support::PlacesApart;
using graph2d::testing_support::ReadPng;
using graph2d::testing_support::ReadSamples;
using graph2d::testing_support::RunProgram;
using graph2d::testing_support::RunResult;
using graph2d::testing_support::ShellQuoted;
using graph2d::testing_support::TSample;

namespace {

// Random choices from the engine's raw numbers alone: the standard's
// distributions may differ between libraries.
class Chooser {
  public:
    explicit Chooser(std::uint64_t seed) : engine_(seed) {}
    // One of 0 .. n-1.
    std::size_t Below(std::size_t n) { return static_cast<std::size_t>(engine_() % n); }
    // A double in [from, to).
    double Between(double from, double to) {
        const double unit = static_cast<double>(engine_() >> 11U) * 0x1p-53;
        return from + (to - from) * unit;
    }

  private:
    std::mt19937_64 engine_;
};

constexpr std::array<std::string_view, 12> kFunctions{
    "sin", "cos", "tan", "arctan", "arcsin", "arccos", "exp", "ln", "sqr", "sqrt", "abs", "fa"};
constexpr std::array<std::string_view, 5> kOperators{"+", "-", "*", "/", "^"};

// A number as a user types it: whole, or with a decimal point or comma.
std::string Number(Chooser& c) {
    const std::size_t whole = c.Below(20);
    switch (c.Below(3)) {
    case 0:
        return std::to_string(whole + 1);
    case 1:
        return std::to_string(whole) + "." + std::to_string(c.Below(100));
    default:
        return std::to_string(whole) + "," + std::to_string(c.Below(10));
    }
}

std::string Formula(Chooser& c, int depth) {
    if (depth == 0 || c.Below(10) < 3) {
        const std::size_t leaf = c.Below(10);
        return leaf < 6 ? "x" : leaf < 9 ? Number(c) : "pi";
    }
    switch (c.Below(5)) {
    case 0:
    case 1:
        return std::string(kFunctions[c.Below(kFunctions.size())]) + "(" + Formula(c, depth - 1) +
               ")";
    case 2:
        return "-(" + Formula(c, depth - 1) + ")";
    default: {
        const std::string_view op = kOperators[c.Below(kOperators.size())];
        std::string left = Formula(c, depth - 1);
        return "(" + left + ")" + std::string(op) + "(" + Formula(c, depth - 1) + ")";
    }
    }
}

std::string Text(double v) {
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%.6g", v);
    return text.data();
}

// The command-line options of one random plot, quoted for the shell.
std::string RandomPlot(Chooser& c) {
    const double x1 = c.Between(-30.0, 30.0);
    const double width = std::pow(10.0, c.Between(-2.0, 2.0));
    const double yMiddle = c.Between(-5.0, 5.0);
    const double height = std::pow(10.0, c.Between(-1.0, 1.5));
    const std::string formula = Formula(c, 4);
    const std::size_t segments = 1 + c.Below(800);
    const bool axes = c.Below(2) == 0;
    return "--function " + ShellQuoted(formula) + " --x1 " + Text(x1) + " --x2 " +
           Text(x1 + width) + " --y1 " + Text(yMiddle - height / 2) + " --y2 " +
           Text(yMiddle + height / 2) + " --segments " + std::to_string(segments) +
           (axes ? " --axes" : " --no-axes");
}

struct TTotals {
    std::uint64_t Plots = 0, Drawn = 0, OutcomesDiffer = 0;
    std::uint64_t Samples = 0, SamplesDiffer = 0, MostPlacesApart = 0;
    std::uint64_t PlotsWithPixels = 0, Pixels = 0;
};

std::uint64_t ToCount(const char* text, std::uint64_t otherwise) {
    std::uint64_t value = otherwise;
    if (text != nullptr)
        std::from_chars(text, text + std::char_traits<char>::length(text), value);
    return value;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 5) {
        std::fprintf(stderr, "usage: random_agreement REFERENCE COMPARED [PLOTS [SEED]]\n");
        return 2;
    }
    // A plot that differs is seen as it is found, also when the output is a file.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const std::string reference = argv[1];
    const std::string compared = argv[2];
    const std::uint64_t plots = ToCount(argc > 3 ? argv[3] : nullptr, 1000);
    const std::uint64_t seed = ToCount(argc > 4 ? argv[4] : nullptr, 1);
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("graph2d-random-agreement-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);

    const auto start = std::chrono::steady_clock::now();
    Chooser chooser(seed);
    TTotals t;
    for (; t.Plots < plots; ++t.Plots) {
        const std::string options = RandomPlot(chooser);
        const auto run = [&](const std::string& program, const char* picture) {
            return RunProgram(program,
                              options + " --output " + ShellQuoted((dir / picture).string()) +
                                  " --samples -",
                              dir / "stderr");
        };
        const RunResult a = run(reference, "a.png");
        const RunResult b = run(compared, "b.png");
        if (a.Status != b.Status || a.Err != b.Err) {
            ++t.OutcomesDiffer;
            std::printf("outcome differs (exit status %d and %d): %s\n", a.Status, b.Status,
                        options.c_str());
            continue;
        }
        if (a.Status == 0) {
            ++t.Drawn;
            const std::vector<TSample> sa = ReadSamples(a.Out);
            const std::vector<TSample> sb = ReadSamples(b.Out);
            if (sa.size() != sb.size()) {
                ++t.OutcomesDiffer;
                std::printf("sample count differs: %s\n", options.c_str());
                continue;
            }
            t.Samples += sa.size();
            std::uint64_t differ = 0, most = 0;
            for (std::size_t i = 0; i < sa.size(); ++i) {
                const std::uint64_t apart =
                    sa[i].x == sb[i].x ? PlacesApart(sa[i].y, sb[i].y) : UINT64_MAX;
                differ += apart != 0 ? 1 : 0;
                most = std::max(most, apart);
            }
            if (differ > 0)
                std::printf("%llu samples differ, at most %llu places apart: %s\n",
                            static_cast<unsigned long long>(differ),
                            static_cast<unsigned long long>(most), options.c_str());
            t.SamplesDiffer += differ;
            t.MostPlacesApart = std::max(t.MostPlacesApart, most);
        }
        const auto pa = ReadPng((dir / "a.png").string());
        const auto pb = ReadPng((dir / "b.png").string());
        std::uint64_t pixels = 0;
        if (pa.Rows.empty() || pa.Rows.size() != pb.Rows.size()) {
            std::printf("picture missing: %s\n", options.c_str());
            ++t.OutcomesDiffer;
            continue;
        }
        for (std::size_t row = 0; row < pa.Rows.size(); ++row)
            for (std::size_t column = 0; column < pa.Rows[row].size(); ++column)
                pixels += pa.Rows[row][column] != pb.Rows[row][column] ? 1 : 0;
        if (pixels > 0) {
            ++t.PlotsWithPixels;
            t.Pixels += pixels;
            std::printf("%llu pixels differ: %s\n", static_cast<unsigned long long>(pixels),
                        options.c_str());
        }
    }
    std::filesystem::remove_all(dir);
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start);

    const auto n = [](std::uint64_t v) { return static_cast<unsigned long long>(v); };
    std::printf("plots: %llu (seed %llu), %llu drawn, %.0f s\n", n(t.Plots), n(seed), n(t.Drawn),
                seconds.count());
    std::printf("outcomes: %llu plots differ\n", n(t.OutcomesDiffer));
    std::printf("samples: %llu of %llu differ, at most %llu places apart\n", n(t.SamplesDiffer),
                n(t.Samples), n(t.MostPlacesApart));
    std::printf("pixels: %llu plots differ, %llu pixels in all\n", n(t.PlotsWithPixels),
                n(t.Pixels));
    return t.OutcomesDiffer == 0 ? 0 : 1;
}
