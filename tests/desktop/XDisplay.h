#pragma once
// A small client of an X display for the tests that run the real program:
// finds its windows by title and asks them to close as a window manager would.
// Kept apart from Qt's headers, which clash with Xlib's macros.

#include <memory>
#include <string>

namespace graph2d::test {

class XDisplay {
  public:
    // Connects to the display named like ":3"; Connected() says whether it worked.
    explicit XDisplay(const std::string& name);
    ~XDisplay();
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    bool Connected() const;
    // Whether a window manager has claimed the screen (_NET_SUPPORTING_WM_CHECK).
    bool WindowManagerRuns() const;
    // Whether the window manager answers a frame request for a window of the
    // test's own within `timeoutMs`: it has finished starting, and has handled
    // every request made before this one. Having claimed the screen is not
    // enough: held up just after that, openbox never takes the requests sent
    // to it meanwhile. The window asked about is made and destroyed here; its
    // id goes to `asked`, given one, so that a listener to the root's changes
    // can be followed up to it.
    bool WindowManagerAnswers(int timeoutMs, unsigned long* asked = nullptr) const;
    // The mapped top-level window with this title, or 0; under a window
    // manager, the program's window inside the frame.
    unsigned long FindShownWindow(const std::string& title) const;
    // The top-level window with this title, shown or not, or 0.
    unsigned long FindWindow(const std::string& title) const;

    // Where a window stands: its client area on the screen, and the widths
    // of its frame as the window manager gives them (all 0 without).
    struct TPlacement {
        int X = 0, Y = 0, Width = 0, Height = 0;
        int Left = 0, Right = 0, Top = 0, Bottom = 0;
    };
    TPlacement Placement(unsigned long target) const;
    // Sends WM_DELETE_WINDOW, as the window's close box would.
    void RequestClose(unsigned long target) const;
    // Sends _NET_WM_PING to the window, as a window manager asks whether a
    // program still answers, and waits up to `TimeoutMs` for the answer. The
    // program answers from its event loop, so a true means it is running and
    // has handled every event that reached it before the ping.
    bool Ping(unsigned long target, int timeoutMs) const;

  private:
    struct Connection;
    std::unique_ptr<Connection> connection_;
};

} // namespace graph2d::test
