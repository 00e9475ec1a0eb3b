#include "FuzzTargets.h"

#include "expression/CompileExpression.h"
#include "expression/EvaluatePostfix.h"
#include "number/Extended.h"
#include "plot/PlotCommand.h"

#include <array>
#include <string>
#include <string_view>

namespace graph2d::fuzz {

void RunFormula(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string errorText;
    TPostfixProgram program;
    try {
        CompileExpression(text, errorText, program);
    } catch (const FloatingPointFault&) {
        return; // a number beyond the double range; the program shows it and goes on
    }
    TVariableBank bank;
    for (const double x : {0.0, -1.5, 7.0, 1e300, -1e-300}) {
        bank.X = x;
        std::string sampleError = errorText;
        try {
            EvaluatePostfix(program, sampleError, bank);
        } catch (const FloatingPointFault&) {
            // The program shows these in its error box and goes on.
        }
    }
}

void RunPlot(const std::uint8_t* data, std::size_t size) {
    // One plane for the whole run, as the program has.
    static TDraw2D plane;
    static const bool ready = (plane.InitPlane(500, 500), true);
    (void)ready;

    std::array<std::string, 7> fields;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    for (std::string& field : fields) {
        const std::size_t end = rest.find('\n');
        field = std::string(rest.substr(0, end));
        if (end == std::string_view::npos) {
            rest = {};
        } else {
            rest.remove_prefix(end + 1);
        }
    }
    TPanelTexts panel;
    panel.Function = fields[0];
    panel.X1 = fields[1];
    panel.X2 = fields[2];
    panel.Y1 = fields[3];
    panel.Y2 = fields[4];
    panel.Seg = fields[5];
    panel.ShowAxes = fields[6] != "0";
    TPlotCommand command;
    command.Explicit_Curve(panel, plane); // every outcome is fine; crashes and hangs are not
}

} // namespace graph2d::fuzz
