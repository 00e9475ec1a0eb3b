/*
 * Lets a test look at and talk to other programs' windows over a plain Xlib connection. A caller
 * opens the display, checks Connected() before using the other methods, and hands the window ids
 * found by title to those that measure, ping or close a window. Nothing about the windows is
 * cached: the server is asked again on each call. The two calls that wait for an answer select
 * their events first, send a client message, and then read events in WaitForEvent until the answer
 * or the deadline comes.
 */
#include "XDisplay.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <poll.h>

#include <chrono>

namespace graph2d::test {

// Defined here so that the header needs no Xlib types. Handle stays null when the display could
// not be opened.
struct XDisplay::Connection {
    Display* Handle = nullptr;
};

namespace {

// The window's title: _NET_WM_NAME in UTF-8, as Qt sets it.
std::string TitleOf(Display* display, Window window) {
    const Atom netWmName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    std::string title;
    // The length counts 32-bit units, so at most 4096 bytes of the title are read. A window
    // without the property gives an empty title.
    if (XGetWindowProperty(display, window, netWmName, 0, 1024, False, utf8, &type, &format, &count,
                           &remaining, &data) == Success &&
        data != nullptr) {
        // On another type Xlib still hands over a buffer, which is why the free below stands
        // outside this check.
        if (type == utf8 && format == 8)
            title.assign(reinterpret_cast<const char*>(data), count);
        XFree(data);
    }
    return title;
}

// A window may vanish between listing it and reading it; Xlib's default
// handler would end the whole test process for that.
int IgnoreXError(Display* /*display*/, XErrorEvent* /*error*/) {
    return 0;
}

} // namespace

XDisplay::XDisplay(const std::string& name) : connection_(std::make_unique<Connection>()) {
    // The handler is global to the process and stays set after this object is gone. With it, a
    // request on a vanished window comes back as a failed status, which the methods below test
    // for.
    XSetErrorHandler(IgnoreXError);
    connection_->Handle = XOpenDisplay(name.c_str());
}

XDisplay::~XDisplay() {
    if (connection_->Handle != nullptr)
        XCloseDisplay(connection_->Handle);
}

bool XDisplay::Connected() const {
    return connection_->Handle != nullptr;
}

bool XDisplay::WindowManagerRuns() const {
    Display* display = connection_->Handle;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    bool runs = false;
    if (XGetWindowProperty(display, DefaultRootWindow(display),
                           XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False), 0, 1, False,
                           XA_WINDOW, &type, &format, &count, &remaining, &data) == Success &&
        data != nullptr) {
        // A property of another type is reported with no items, so the count rejects that case as
        // well.
        runs = format == 32 && count == 1;
        XFree(data);
    }
    return runs;
}

namespace {

// Reads events until one satisfies `matches` or `timeoutMs` has passed.
template <class Matches> bool WaitForEvent(Display* display, Matches matches, int timeoutMs) {
    // One fixed deadline for the whole wait: unrelated events arriving meanwhile do not prolong
    // it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (true) {
        // The queue must be emptied before polling, because events Xlib has already read no longer
        // make the socket readable. XPending also flushes requests still waiting to be sent.
        // Events that do not match are dropped.
        while (XPending(display) > 0) {
            XEvent event{};
            XNextEvent(display, &event);
            if (matches(event))
                return true;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // A negative time would make poll wait without end. As this comes after the queue is read,
        // a timeout of 0 still sees events that have already arrived.
        if (left.count() <= 0)
            return false;
        // The result of poll is not needed: after data, a timeout or an interruption, the loop
        // looks at the queue and the clock again.
        pollfd descriptor{ConnectionNumber(display), POLLIN, 0};
        poll(&descriptor, 1, static_cast<int>(left.count()));
    }
}

} // namespace

bool XDisplay::WindowManagerAnswers(int timeoutMs, unsigned long* asked) const {
    Display* display = connection_->Handle;
    const Window root = DefaultRootWindow(display);
    const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
    const Window window = XCreateSimpleWindow(display, root, 0, 0, 10, 10, 0, 0, 0);
    // Selected before the request goes out, so that a quick answer cannot be missed. The window is
    // never mapped; the request is meant for windows not yet shown.
    XSelectInput(display, window, PropertyChangeMask);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
    event.xclient.format = 32;
    // Sent to the root with these masks, the message reaches the client that has selected
    // substructure redirection there, which is the window manager.
    XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(display);
    const bool answered = WaitForEvent(
        display,
        [&](const XEvent& reply) {
            // The change of the property is the answer; the widths in it are not read.
            return reply.type == PropertyNotify && reply.xproperty.window == window &&
                   reply.xproperty.atom == extents;
        },
        timeoutMs);
    XDestroyWindow(display, window);
    XFlush(display);
    // Set after a timeout too, so the caller gets the id whether or not an answer came.
    if (asked != nullptr)
        *asked = window;
    return answered;
}

namespace {

// The viewable window with this title among `parent`'s children, looked for
// down to the given depth: a window manager's frame holds the program's window.
Window FindViewable(Display* display, Window parent, const std::string& title, int depth,
                    bool viewable = true) {
    Window root = 0;
    Window above = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, parent, &root, &above, &children, &count) == 0)
        return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && found == 0; ++i) {
        XWindowAttributes attributes;
        // A window that has vanished is skipped. When only viewable windows are wanted, an
        // unmapped one is skipped together with all it contains.
        if (XGetWindowAttributes(display, children[i], &attributes) == 0 ||
            (viewable && attributes.map_state != IsViewable))
            continue;
        // Depth 1 tests just the children of `parent`. The recursion falls back to viewable
        // windows only, so a search for hidden ones works at depth 1 alone.
        if (TitleOf(display, children[i]) == title)
            found = children[i];
        else if (depth > 1)
            found = FindViewable(display, children[i], title, depth - 1);
    }
    if (children != nullptr)
        XFree(children);
    return found;
}

} // namespace

unsigned long XDisplay::FindShownWindow(const std::string& title) const {
    Display* display = connection_->Handle;
    // Three levels: the root's children, which may be frames, then their children, and the
    // children of those.
    return FindViewable(display, DefaultRootWindow(display), title, 3);
}

unsigned long XDisplay::FindWindow(const std::string& title) const {
    Display* display = connection_->Handle;
    // Depth 1 finds a window still directly under the root, as it is before a window manager puts
    // it into a frame.
    return FindViewable(display, DefaultRootWindow(display), title, 1, false);
}

XDisplay::TPlacement XDisplay::Placement(unsigned long target) const {
    Display* display = connection_->Handle;
    TPlacement placement;
    XWindowAttributes attributes;
    Window child = 0;
    // The attributes give a position relative to the parent, which may be a frame, so the client's
    // origin is translated to root coordinates instead. On failure Width and Height stay 0.
    if (XGetWindowAttributes(display, target, &attributes) == 0 ||
        XTranslateCoordinates(display, target, DefaultRootWindow(display), 0, 0, &placement.X,
                              &placement.Y, &child) == 0)
        return placement;
    placement.Width = attributes.width;
    placement.Height = attributes.height;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, target, XInternAtom(display, "_NET_FRAME_EXTENTS", False), 0, 4,
                           False, XA_CARDINAL, &type, &format, &count, &remaining,
                           &data) == Success &&
        data != nullptr) {
        if (format == 32 && count == 4) {
            // left, right, top, bottom; Xlib hands 32-bit values over as longs
            const auto* widths = reinterpret_cast<const long*>(data);
            // The outer size is the client's plus these widths: a 269x213 client with 3, 5, 20, 4
            // has a frame of 277x237, and its top left corner lies 3 left of and 20 above X, Y.
            placement.Left = static_cast<int>(widths[0]);
            placement.Right = static_cast<int>(widths[1]);
            placement.Top = static_cast<int>(widths[2]);
            placement.Bottom = static_cast<int>(widths[3]);
        }
        XFree(data);
    }
    return placement;
}

void XDisplay::RequestClose(unsigned long target) const {
    Display* display = connection_->Handle;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = target;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the message to the client that created the
    // window. Nothing waits for the window to close.
    XSendEvent(display, target, False, NoEventMask, &event);
    XFlush(display);
}

bool XDisplay::Ping(unsigned long target, int timeoutMs) const {
    Display* display = connection_->Handle;
    const Window root = DefaultRootWindow(display);
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom ping = XInternAtom(display, "_NET_WM_PING", False);
    // The answer is sent to the root window, for the listeners to its
    // structure (Qt) or to its substructure (the convention).
    XSelectInput(display, root, StructureNotifyMask | SubstructureNotifyMask);
    // Shared by all objects in the process, so that no two pings carry the same stamp. It stands
    // where a window manager would put a timestamp, and a late answer to an earlier ping is told
    // apart by it.
    static long serial = 0;
    const long stamp = ++serial;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = target;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(ping);
    event.xclient.data.l[1] = stamp;
    event.xclient.data.l[2] = static_cast<long>(target);
    XSendEvent(display, target, False, NoEventMask, &event);
    XFlush(display);

    const bool answered = WaitForEvent(
        display,
        [&](const XEvent& reply) {
            // The program sends the same message back with only its window field changed to the
            // root, so the protocol and the stamp identify it.
            return reply.type == ClientMessage && reply.xclient.message_type == protocols &&
                   reply.xclient.data.l[0] == static_cast<long>(ping) &&
                   reply.xclient.data.l[1] == stamp;
        },
        timeoutMs);
    // Ends the selection on the root; otherwise its events would pile up in the queue between
    // calls.
    XSelectInput(display, root, NoEventMask);
    return answered;
}

} // namespace graph2d::test
