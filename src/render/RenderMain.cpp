// graph2d-render: the Draw button without the windows. Reads the panel's texts
// from the command line, runs the plot command on a 500 x 500 plane and writes
// the picture as an indexed PNG (and, on request, the samples as CSV).

#include "command/PlotCommand.h"
#include "platform/DecimalConversion.h"
#include "platform/PngWriter.h"

#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

namespace {

constexpr const char* kUsage =
    "usage: graph2d-render [--function TEXT] [--x1 TEXT] [--x2 TEXT] [--y1 TEXT] [--y2 TEXT]\n"
    "                      [--segments TEXT] [--axes | --no-axes] [--output FILE] "
    "[--samples FILE]\n"
    "\n"
    "Plots y = f(x) as the Draw button does and writes the 500 x 500 picture as PNG.\n"
    "Each TEXT is read as the control panel reads its edit; the defaults are the panel's.\n"
    "  --output FILE   the picture (default plot.png), written also after an error\n"
    "  --samples FILE  after a drawn plot, the sampled points as CSV ('-' for stdout)\n"
    "Exit status: 0 drawn, 1 the plot ended with an error, 2 usage error.\n";

struct Options {
    graph2d::TPanelTexts panel;
    std::string output = "plot.png";
    std::string samples;
    bool help = false;
};

// Returns false on a usage error.
bool ParseArguments(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            continue;
        }
        if (arg == "--axes") {
            options.panel.ShowAxes = true;
            continue;
        }
        if (arg == "--no-axes") {
            options.panel.ShowAxes = false;
            continue;
        }
        std::string* target = nullptr;
        if (arg == "--function")
            target = &options.panel.Function;
        else if (arg == "--x1")
            target = &options.panel.X1;
        else if (arg == "--x2")
            target = &options.panel.X2;
        else if (arg == "--y1")
            target = &options.panel.Y1;
        else if (arg == "--y2")
            target = &options.panel.Y2;
        else if (arg == "--segments")
            target = &options.panel.Seg;
        else if (arg == "--output")
            target = &options.output;
        else if (arg == "--samples")
            target = &options.samples;
        if (target == nullptr) {
            std::cerr << "graph2d-render: unknown option '" << arg << "'\n";
            return false;
        }
        if (i + 1 >= argc) {
            std::cerr << "graph2d-render: " << arg << " needs a value\n";
            return false;
        }
        *target = argv[++i];
    }
    if (options.output.empty()) {
        std::cerr << "graph2d-render: --output needs a file name\n";
        return false;
    }
    return true;
}

void WriteSamples(std::ostream& out, const graph2d::TDraw2D& plane, int count) {
    out << "x,y\n";
    for (int i = 0; i < count; ++i)
        out << graph2d::ShortestDecimal(plane.Points[i].x) << ','
            << graph2d::ShortestDecimal(plane.Points[i].y) << '\n';
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseArguments(argc, argv, options)) {
        std::cerr << kUsage;
        return 2;
    }
    if (options.help) {
        std::cout << kUsage;
        return 0;
    }

    try {
        graph2d::TDraw2D plane;
        plane.InitPlane(500, 500);
        graph2d::TPlotCommand command;
        const graph2d::TPlotOutcome outcome = command.Explicit_Curve(options.panel, plane);

        graph2d::WritePng(plane.Image1.Picture, options.output);
        if (outcome.Kind != graph2d::TPlotOutcome::TKind::Drawn) {
            std::cerr << outcome.Text << '\n';
            return 1;
        }
        if (options.samples == "-") {
            WriteSamples(std::cout, plane, command.PointCount);
        } else if (!options.samples.empty()) {
            std::ofstream file(options.samples);
            WriteSamples(file, plane, command.PointCount);
            if (!file.flush()) {
                std::cerr << "graph2d-render: cannot write " << options.samples << '\n';
                return 1;
            }
        }
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "graph2d-render: " << error.what() << '\n';
        return 1;
    }
}
