#pragma once
// What every front end calls: the plane behind one plane window, the plot
// command behind its Draw button, and the outcome of each as the caption and
// text a box shows. The desktop program, the Windows program, graph2d-render
// and the web page only read their inputs, call this and show what it returns.

#include "plot/PlotCommand.h"

#include <cstdint>
#include <exception>
#include <span>

namespace graph2d {

// The plane window's picture is this many pixels wide and high.
inline constexpr int kPlaneSize = 500;

// The application's error box for a fault nothing else caught: caption
// "graph2d", the fault's message with a full stop.
TPlotOutcome FaultOutcome(const std::exception& fault);

class TPlotSession {
  public:
    TPlotSession() = default;
    ~TPlotSession() = default;
    TPlotSession(const TPlotSession&) = delete;
    TPlotSession& operator=(const TPlotSession&) = delete;

    // Gives the plane its white kPlaneSize x kPlaneSize picture with the
    // program's palette. A failure is returned as the fault's outcome.
    TPlotOutcome Start();
    // One press of Draw with the panel's texts; never throws.
    TPlotOutcome Draw(const TPanelTexts& panel);

    TDraw2D& Plane() { return Draw2D; }
    const TDraw2D& Plane() const { return Draw2D; }
    const Bitmap& Picture() const { return Draw2D.Image1.Picture; }
    // The points the last Draw stored, first to last (empty before a Draw).
    std::span<const TPlanePoint> Samples() const;
    // The segment count of the last Draw.
    std::int32_t Segments() const { return command_.Segments; }

  private:
    TDraw2D Draw2D;
    TPlotCommand command_;
};

} // namespace graph2d
