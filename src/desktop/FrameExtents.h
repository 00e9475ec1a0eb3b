#pragma once
// The window manager's frame around a top-level window that is not shown
// yet, so that the window can be fitted to an outer size before it is mapped
// instead of shrinking on the screen.

#include <QMargins>

#include <chrono>
#include <optional>

class QWidget;

namespace graph2d {

// Asks the window manager, when an X11 one that takes such requests runs,
// what frame it would give `window` (_NET_REQUEST_FRAME_EXTENTS); creates the
// native window, but does not show it. Costs one round trip without one.
class FrameExtentsRequest {
  public:
    explicit FrameExtentsRequest(QWidget& window);

    // The frame's left, top, right and bottom widths in pixels: none (all 0)
    // on X11 without a window manager; empty off X11 and when the window
    // manager has not answered within `limit`.
    std::optional<QMargins> Answer(std::chrono::milliseconds limit) const;

  private:
    enum class TState { NoFrame, Asked, Unanswerable };
    TState state_ = TState::NoFrame;
    unsigned window_ = 0;
    unsigned frameExtentsAtom_ = 0;
};

} // namespace graph2d
