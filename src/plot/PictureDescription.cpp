/*
 * Joins the panel's texts, unparsed and as typed, into one line, and appends the outcome's text
 * unless the Draw ended as Drawn.
 */
#include "plot/PictureDescription.h"

namespace graph2d {

std::string PictureDescription(const TPanelTexts& panel, const TPlotOutcome& outcome) {
    std::string description = "f(x) = " + panel.Function + "; x from " + panel.X1 + " to " +
                              panel.X2 + "; y from " + panel.Y1 + " to " + panel.Y2 + "; " +
                              panel.Seg + " segments; axes " + (panel.ShowAxes ? "on" : "off");
    // Message and Fault outcomes both take this branch.
    if (outcome.Kind != TPlotOutcome::TKind::Drawn)
        description += "; ended by the error: " + outcome.Text;
    return description;
}

} // namespace graph2d
