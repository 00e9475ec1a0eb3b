#include "plot/PlotCommand.h"

#include "plot/PlotSession.h"

#include "expression/CompileExpression.h"
#include "number/DecimalConversion.h"
#include "number/Extended.h"
#include "raster/GlyphTable.h"

#include <algorithm>
#include <array>
#include <exception>
#include <optional>

namespace graph2d {

std::string FunctionText;
std::string ErrorText;

namespace {

// The point table holds 801 points, so at most 800 segments fit.
constexpr std::int32_t kMaxSegments = 800;
constexpr int kMaxPoints = static_cast<int>(std::tuple_size_v<TPointTable>);

// A typed number: wholly a decimal number, with "," read as the decimal point
// as in formulas. Anything else gives no value.
std::optional<Extended> ReadTypedNumber(std::string text) {
    std::replace(text.begin(), text.end(), ',', '.');
    return ReadDecimal(text);
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

TPlotOutcome Message(std::string text) {
    return {TPlotOutcome::TKind::Message, "Error", std::move(text)};
}

} // namespace

TPlotOutcome TPlotCommand::Explicit_Curve(const TPanelTexts& panel, TDraw2D& Draw2D) {
    // The whole Draw computes under the work control word, whatever the caller set.
    const extended::ControlWordGuard guard;
    // Until the sampling, this Draw has stored no point.
    PointCount = 0;
    try {
        // Read the parameters. A text that is not a number is refused before
        // anything is cleared or drawn; numbers beyond the double range fault
        // when they are stored.
        FunctionText = panel.Function;
        struct Field {
            const char* Name;
            const std::string& Text;
        };
        const std::array<Field, 5> fields{{{"x1", panel.X1},
                                           {"x2", panel.X2},
                                           {"y1", panel.Y1},
                                           {"y2", panel.Y2},
                                           {"počet segmentů", panel.Seg}}};
        std::array<Extended, 5> read{};
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const std::optional<Extended> value = ReadTypedNumber(fields[i].Text);
            if (!value)
                return Message(std::string("Chybné číslo v poli ") + fields[i].Name + ": " +
                               Quoted(fields[i].Text));
            read[i] = *value;
        }
        const double x1 = StoreDouble(read[0]);
        const double x2 = StoreDouble(read[1]);
        const double y1 = StoreDouble(read[2]);
        const double y2 = StoreDouble(read[3]);
        const std::int32_t segments = TruncInt32(StoreDouble(read[4]));
        // A negative count would never end the sampling, one above 800 would
        // overrun the point table; 0 is left to fault in the step below.
        if (segments < 0 || segments > kMaxSegments)
            return Message("Počet segmentů musí být mezi 0 a 800: " + Quoted(panel.Seg));
        Draw2D.X1 = x1;
        Draw2D.X2 = x2;
        Draw2D.Y1 = y1;
        Draw2D.Y2 = y2;
        Segments = segments;

        Draw2D.ClearPlane(kBackgroundIndex);
        Draw2D.SetWindow(Draw2D.X1, Draw2D.X2, Draw2D.Y1, Draw2D.Y2);
        // The canvas draws its lines one pixel wide, the only width a plot uses;
        // the labels take the one height the glyph table holds.
        Draw2D.Image1.Canvas.Font.Height = kLabelCellHeight;
        if (panel.ShowAxes) {
            Draw2D.DrawAxisX(clRed, Draw2D.X1, Draw2D.X2, 0.0);
            Draw2D.DrawAxisY(clRed, Draw2D.Y1, Draw2D.Y2, 0.0);
        }

        Draw2D.Step = StoreDouble(
            Divide(static_cast<Extended>(Draw2D.X2) - Draw2D.X1, static_cast<Extended>(Segments)));
        TPostfixProgram program;
        CompileExpression(FunctionText, ErrorText, program);

        // x is formed by repeated addition, not as X1 + i * Step. The table
        // bound also ends a sampling whose step cannot reach past X2.
        Draw2D.X = Draw2D.X1;
        do {
            TPlanePoint& point = Draw2D.Points[PointCount];
            point.x = Draw2D.X;
            point.y = 0.0;
            const double y = Draw2D.EvaluatePostfix(program, ErrorText);
            if (!ErrorText.empty())
                return Message(ErrorText);
            point.y = y;
            ++PointCount;
            Draw2D.X = StoreDouble(static_cast<Extended>(Draw2D.X) + Draw2D.Step);
        } while (Draw2D.X <= Draw2D.X2 && PointCount < kMaxPoints);

        Draw2D.PutPolyline(Draw2D.Points, static_cast<std::uint16_t>(PointCount), kCurveIndex);
        Draw2D.Image1.Repaint();
        return {TPlotOutcome::TKind::Drawn, "", ""};
    } catch (const std::exception& fault) {
        // What the processor or the platform raised: the application's error box.
        return FaultOutcome(fault);
    }
}

} // namespace graph2d
