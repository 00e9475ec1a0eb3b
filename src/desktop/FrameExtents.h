#pragma once
// The window manager's frame around a top-level window, asked for before the
// window is shown so that the window can be fitted to an outer size, and
// taken when the answer comes: the start never waits for the window manager.

#include <QAbstractNativeEventFilter>
#include <QMargins>

#include <functional>
#include <optional>

class QWidget;

namespace graph2d {

// Asks the window manager, when an X11 one that takes such requests runs,
// what frame it would give `window` (_NET_REQUEST_FRAME_EXTENTS); creates the
// native window, but does not show it. Costs a few round trips to the X
// server, none to the window manager.
class FrameExtentsRequest : public QAbstractNativeEventFilter {
  public:
    // `answered` is called from the event loop with the frame's left, top,
    // right and bottom widths when the window manager sets them, and again
    // whenever it changes them (a window that can no longer be resized may
    // lose the frame's grip), unless Answer() has already returned them.
    FrameExtentsRequest(QWidget& window, std::function<void(QMargins)> answered);
    ~FrameExtentsRequest() override;
    FrameExtentsRequest(const FrameExtentsRequest&) = delete;
    FrameExtentsRequest& operator=(const FrameExtentsRequest&) = delete;

    // The frame as known now, without waiting: none (all 0) on X11 without a
    // window manager; empty off X11, with a window manager that does not take
    // the request, and while the answer has not come.
    std::optional<QMargins> Answer();
    // Whether the first answer may still come.
    bool Pending() const { return state_ == TState::Asked; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

  private:
    enum class TState { NoFrame, Asked, Answered, Unanswerable };
    std::optional<QMargins> ReadExtents() const;

    TState state_ = TState::NoFrame;
    unsigned window_ = 0;
    unsigned frameExtentsAtom_ = 0;
    QMargins last_;
    std::function<void(QMargins)> answered_;
};

} // namespace graph2d
