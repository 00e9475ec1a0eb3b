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
    explicit XDisplay(const std::string& Name);
    ~XDisplay();
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    bool Connected() const;
    // The mapped top-level window with this title, or 0.
    unsigned long FindShownWindow(const std::string& Title) const;
    // Sends WM_DELETE_WINDOW, as the window's close box would.
    void RequestClose(unsigned long Target) const;

  private:
    struct Connection;
    std::unique_ptr<Connection> connection_;
};

} // namespace graph2d::test
