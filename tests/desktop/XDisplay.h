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
    // The mapped top-level window with this title, or 0.
    unsigned long FindShownWindow(const std::string& title) const;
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
