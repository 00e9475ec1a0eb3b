#pragma once
// A stand-in for a window manager that is slow to answer frame requests: it
// says it runs and takes _NET_REQUEST_FRAME_EXTENTS, notes who asks, but sets
// _NET_FRAME_EXTENTS only when the test tells it to. It neither frames nor
// moves windows, so that they map as their program asks.
// Kept apart from Qt's headers, which clash with Xlib's macros.

#include <memory>
#include <set>
#include <string>

namespace graph2d::test {

class LateWindowManager {
  public:
    // Connects to the display named like ":3" and claims it; Connected() says
    // whether it worked.
    explicit LateWindowManager(const std::string& name);
    ~LateWindowManager();
    LateWindowManager(const LateWindowManager&) = delete;
    LateWindowManager& operator=(const LateWindowManager&) = delete;

    bool Connected() const;
    // Reads the events that came; returns at once.
    void Poll();
    // The windows that asked for their frame, and those mapped, so far.
    const std::set<unsigned long>& Asked() const { return asked_; }
    const std::set<unsigned long>& Mapped() const { return mapped_; }
    // Gives the window its frame's widths, as a window manager answers.
    void Answer(unsigned long target, int left, int right, int top, int bottom) const;

  private:
    struct Connection;
    std::unique_ptr<Connection> connection_;
    std::set<unsigned long> asked_;
    std::set<unsigned long> mapped_;
};

} // namespace graph2d::test
