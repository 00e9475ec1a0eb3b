// graph2d-render: the Draw button without the windows. Reads the panel's texts
// from the command line, runs the plot command on a 500 x 500 plane and writes
// the picture as an indexed PNG (and, on request, the samples as CSV).

#include "number/DecimalConversion.h"
#include "plot/PlotSession.h"
#include "raster/FileName.h"
#include "raster/PngWriter.h"
#include "render/ProgramPlatform.h"

#include <array>
#include <cstdio>
#include <exception>
#include <iostream>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* kProgram = "graph2d-render";

constexpr const char* kSynopsis =
    "usage: graph2d-render [--function TEXT] [--x1 TEXT] [--x2 TEXT] [--y1 TEXT] [--y2 TEXT]\n"
    "                      [--segments TEXT] [--axes | --no-axes] [--output FILE] "
    "[--samples FILE]\n"
    "       graph2d-render --help | --version\n";

constexpr const char* kDescription =
    "\n"
    "Plots y = f(x) as the Draw button does and writes the 500 x 500 picture as PNG.\n"
    "Each TEXT is read as the control panel reads its edit; the defaults are the panel's.\n"
    "A value may follow its option as the next argument or after '=' (--x1=-2).\n"
    "  --output FILE   the picture (default plot.png), written also after an error\n"
    "  --samples FILE  after a drawn plot, the sampled points as CSV ('-' for stdout)\n"
    "  --help          this text;  --version  the program's version\n"
    "Exit status: 0 drawn, 1 the plot ended with an error, 2 usage error.\n";

struct Options {
    graph2d::TPanelTexts Panel;
    std::string Output = "plot.png";
    std::string Samples;
    bool Help = false;
    bool Version = false;
};

// Parses the GNU way (getopt_long): long options may be abbreviated, a value
// follows as the next argument or after '='. Returns false on a usage error,
// after saying which argument is wrong (getopt_long names a bad option).
// `arguments` are UTF-8, the program's name first.
bool ParseArguments(std::vector<std::string> arguments, Options& options) {
    // Codes kValue + i are the options with a value, in the order of `values`.
    // Each code differs, or getopt_long takes "--x" for "--x1" instead of
    // calling it ambiguous.
    constexpr int kAxes = 256;
    constexpr int kNoAxes = 257;
    constexpr int kVersion = 258;
    constexpr int kValue = 259;
    static constexpr std::array<option, 13> kOptions{{
        {"function", required_argument, nullptr, kValue + 0},
        {"x1", required_argument, nullptr, kValue + 1},
        {"x2", required_argument, nullptr, kValue + 2},
        {"y1", required_argument, nullptr, kValue + 3},
        {"y2", required_argument, nullptr, kValue + 4},
        {"segments", required_argument, nullptr, kValue + 5},
        {"output", required_argument, nullptr, kValue + 6},
        {"samples", required_argument, nullptr, kValue + 7},
        {"axes", no_argument, nullptr, kAxes},
        {"no-axes", no_argument, nullptr, kNoAxes},
        {"help", no_argument, nullptr, 'h'},
        {"version", no_argument, nullptr, kVersion},
        {nullptr, 0, nullptr, 0},
    }};
    graph2d::TPanelTexts& panel = options.Panel;
    const std::array<std::string*, 8> values{&panel.Function, &panel.X1,       &panel.X2,
                                             &panel.Y1,       &panel.Y2,       &panel.Seg,
                                             &options.Output, &options.Samples};
    // getopt_long names the program by argv[0]; it shall say "graph2d-render"
    // as the program's own messages do, however it was started.
    static auto name = std::to_array("graph2d-render");
    std::vector<char*> args{name.data()};
    for (std::size_t i = 1; i < arguments.size(); ++i)
        args.push_back(arguments[i].data());
    const int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    optind = 0; // a full restart of the scan, as getopt_long documents
    for (int code = 0;
         (code = graph2d::render::GetoptLong(count, args.data(), "h", kOptions.data())) != -1;) {
        if (code >= kValue)
            *values.at(static_cast<std::size_t>(code - kValue)) = optarg;
        else if (code == kAxes || code == kNoAxes)
            panel.ShowAxes = code == kAxes;
        else if (code == 'h')
            options.Help = true;
        else if (code == kVersion)
            options.Version = true;
        else
            return false; // getopt_long has named the bad option
    }
    if (optind < count) {
        std::cerr << kProgram << ": unexpected argument '" << args[optind] << "'\n";
        return false;
    }
    if (options.Output.empty()) {
        std::cerr << kProgram << ": --output needs a file name\n";
        return false;
    }
    return true;
}

void WriteSamples(std::ostream& out, std::span<const graph2d::TPlanePoint> samples) {
    out << "x,y\n";
    for (const graph2d::TPlanePoint& point : samples)
        out << graph2d::ShortestDecimal(point.x) << ',' << graph2d::ShortestDecimal(point.y)
            << '\n';
}

// Writes the samples to the file named `path` (UTF-8); false when it cannot.
bool WriteSamplesFile(const std::string& path, std::span<const graph2d::TPlanePoint> samples) {
    std::ostringstream text;
    WriteSamples(text, samples);
    const std::string csv = text.str();
    std::FILE* file = graph2d::OpenFile(path, "wb");
    if (file == nullptr)
        return false;
    const bool written = std::fwrite(csv.data(), 1, csv.size(), file) == csv.size();
    return std::fclose(file) == 0 && written;
}

} // namespace

int main(int argc, char** argv) {
    graph2d::render::UseBinaryStandardStreams();
    Options options;
    if (!ParseArguments(graph2d::render::ProgramArguments(argc, argv), options)) {
        std::cerr << kSynopsis << "Try '" << kProgram << " --help' for more information.\n";
        return 2;
    }
    if (options.Help) {
        std::cout << kSynopsis << kDescription;
        return 0;
    }
    if (options.Version) {
        std::cout << kProgram << " (graph2d) " << GRAPH2D_VERSION << '\n';
        return 0;
    }

    try {
        graph2d::TPlotSession session;
        if (const graph2d::TPlotOutcome start = session.Start();
            start.Kind != graph2d::TPlotOutcome::TKind::Drawn) {
            std::cerr << start.Text << '\n';
            return 1;
        }
        const graph2d::TPlotOutcome outcome = session.Draw(options.Panel);

        graph2d::WritePng(session.Picture(), options.Output);
        if (outcome.Kind != graph2d::TPlotOutcome::TKind::Drawn) {
            std::cerr << outcome.Text << '\n';
            return 1;
        }
        if (options.Samples == "-") {
            WriteSamples(std::cout, session.Samples());
        } else if (!options.Samples.empty() &&
                   !WriteSamplesFile(options.Samples, session.Samples())) {
            std::cerr << "graph2d-render: cannot write " << options.Samples << '\n';
            return 1;
        }
        return 0;
    } catch (const std::exception& error) {
        std::cerr << kProgram << ": " << error.what() << '\n';
        return 1;
    }
}
