// The test build's extra exports of the core, beside the page's C interface:
// one formula evaluated at one x as a sample of a plot, and the points the
// last Draw sampled. Only the tests' module has them; the site's does not.

#include "WebSession.h"

#include "expression/CompileExpression.h"
#include "plot/PlotSession.h"

#include <emscripten/emscripten.h>

#include <exception>
#include <string>
#include <vector>

namespace graph2d {
namespace {

// What the calls below hand out.
struct TTestState {
    double Value = 0.0;
    std::vector<double> Samples;
};

TTestState& TestState() {
    static TTestState state;
    return state;
}

} // namespace
} // namespace graph2d

using namespace graph2d;

extern "C" {

// The formula evaluated once at x, as one sample of a plot: returns 0 with
// the value in graph2d_value(), 1 with the Czech message as the outcome's
// text, or 2 with a fault as the outcome's text.
EMSCRIPTEN_KEEPALIVE int graph2d_evaluate(const char* formula, double x) {
    TWebSession& session = Session();
    try {
        TPostfixProgram program;
        std::string errorText;
        CompileExpression(formula, errorText, program);
        TDraw2D& plane = session.Plot.Plane();
        plane.X = x;
        TestState().Value = plane.EvaluatePostfix(program, errorText);
        session.Outcome = {};
        if (!errorText.empty())
            session.Outcome = {TPlotOutcome::TKind::Message, "Error", errorText};
    } catch (const std::exception& fault) {
        session.Outcome = FaultOutcome(fault);
    }
    return KindNumber(session.Outcome.Kind);
}

EMSCRIPTEN_KEEPALIVE double graph2d_value() {
    return TestState().Value;
}

// The points the last Draw sampled, as x and y after each other; their count
// in graph2d_sample_count(). Valid until the next call.
EMSCRIPTEN_KEEPALIVE const double* graph2d_samples() {
    std::vector<double>& samples = TestState().Samples;
    samples.clear();
    for (const TPlanePoint& point : Session().Plot.Samples()) {
        samples.push_back(point.x);
        samples.push_back(point.y);
    }
    return samples.data();
}
EMSCRIPTEN_KEEPALIVE int graph2d_sample_count() {
    return static_cast<int>(Session().Plot.Samples().size());
}

} // extern "C"
