#pragma once
// The plot command behind "Draw": reads the panel's texts, clears the plane,
// sets the window, draws the axes, compiles and samples the formula and joins
// the samples into the curve. Runs without any window toolkit; every front
// end reaches it through the plot session (PlotSession.h).

#include "plane/Graph2d_256_2005.h"

#include <cstdint>
#include <string>

namespace graph2d {

// The formula as typed, copied at each Draw. Declared here and defined, with
// their initialisation, in PlotCommand.cpp.
// NOLINTNEXTLINE(bugprone-dynamic-static-initializers)
extern std::string FunctionText;
// The formula's message in the last Draw that reached the formula: empty, or
// what compiling or evaluating it failed with.
// NOLINTNEXTLINE(bugprone-dynamic-static-initializers)
extern std::string ErrorText;

// What the control panel holds when Draw is pressed.
struct TPanelTexts {
    std::string Function = "sqrt(4.1-x^2)*abs(sin(15*x))";
    std::string X1 = "-2";
    std::string X2 = "2";
    std::string Y1 = "-0.5";
    std::string Y2 = "2.5";
    std::string Seg = "500";
    bool ShowAxes = true;
};

// How a Draw ended.
struct TPlotOutcome {
    enum class TKind {
        Drawn,   // the curve was drawn and the picture repainted
        Message, // the error box: caption "Error", error icon, Text, one OK button
        Fault,   // the application's error box: caption "graph2d", Text ends with "."
    };
    TKind Kind = TKind::Drawn;
    std::string Caption;
    std::string Text;
};

inline constexpr const char* kApplicationTitle = "graph2d";

class TPlotCommand {
  public:
    // The segment count of the last Draw.
    std::int32_t Segments = 0;
    // How many entries of Draw2D.Points the last Draw stored (at most 801).
    int PointCount = 0;

    // One press of Draw on the plane `Draw2D`.
    TPlotOutcome Explicit_Curve(const TPanelTexts& panel, TDraw2D& Draw2D);
};

} // namespace graph2d
