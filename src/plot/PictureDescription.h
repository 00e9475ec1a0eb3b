#pragma once
// What the picture shows, in words, for assistive technologies: every front
// end names its picture and describes it with these texts, so that a screen
// reader says the same on each.

#include "plot/PlotCommand.h"

#include <string>

namespace graph2d {

// The accessible name of the picture.
inline constexpr const char* kPictureName = "Plot of y=f(x)";
// The picture's description before the first Draw.
inline constexpr const char* kEmptyPictureDescription = "empty";

// The description after a Draw with `panel`'s texts as typed (UTF-8), and the
// message of an error that ended it: "f(x) = ...; x from ... to ...; y from
// ... to ...; ... segments; axes on" with "; ended by the error: ..." added.
std::string PictureDescription(const TPanelTexts& panel, const TPlotOutcome& outcome);

} // namespace graph2d
