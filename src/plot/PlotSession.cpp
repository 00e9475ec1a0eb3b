/*
 * Stands between the front ends and the plane: Start sizes and clears the picture, Draw runs the
 * plot command, and a std::exception from either comes back as a Fault outcome.
 */
#include "plot/PlotSession.h"

#include <string>

namespace graph2d {

TPlotOutcome FaultOutcome(const std::exception& fault) {
    return {TPlotOutcome::TKind::Fault, kApplicationTitle, std::string(fault.what()) + "."};
}

TPlotOutcome TPlotSession::Start() {
    try {
        Draw2D.InitPlane(kPlaneSize, kPlaneSize);
        Draw2D.ClearPlane(kBackgroundIndex);
        return {};
    } catch (const std::exception& fault) {
        return FaultOutcome(fault);
    }
}

TPlotOutcome TPlotSession::Draw(const TPanelTexts& panel) {
    try {
        return command_.Explicit_Curve(panel, Draw2D);
    } catch (const std::exception& fault) {
        // The command returns its own faults; this is what escaped it (memory).
        return FaultOutcome(fault);
    }
}

std::span<const TPlanePoint> TPlotSession::Samples() const {
    // A point whose evaluation failed is already written to the table but not counted, so it stays
    // outside this view.
    return std::span(Draw2D.Points).first(static_cast<std::size_t>(command_.PointCount));
}

} // namespace graph2d
