// The web core's state for the life of the page, shared by the page's C
// interface (WebBinding.cpp) and the test build's (WebTestBinding.cpp).
#pragma once

#include "plot/PlotSession.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace graph2d {

// The plot session behind the plane window, the outcome of the last call, and
// the buffers handed out.
struct TWebSession {
    TPlotSession Plot;
    TPlotOutcome Outcome;
    std::array<std::uint8_t, std::size_t{kPlaneSize} * kPlaneSize * 4> Rgba{};
    std::array<std::uint8_t, std::size_t{kPlaneSize} * kPlaneSize> Indices{};
    std::array<std::uint8_t, 256 * 3> Palette{};
};

TWebSession& Session();

// An outcome's kind as the JavaScript side numbers it.
int KindNumber(TPlotOutcome::TKind kind);

} // namespace graph2d
