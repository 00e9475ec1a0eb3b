#include "XDisplay.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <poll.h>

#include <chrono>

namespace graph2d::test {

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
    if (XGetWindowProperty(display, window, netWmName, 0, 1024, False, utf8, &type, &format, &count,
                           &remaining, &data) == Success &&
        data != nullptr) {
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

unsigned long XDisplay::FindShownWindow(const std::string& title) const {
    Display* display = connection_->Handle;
    Window root = DefaultRootWindow(display);
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, root, &root, &parent, &children, &count) == 0)
        return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && found == 0; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, children[i], &attributes) != 0 &&
            attributes.map_state == IsViewable && TitleOf(display, children[i]) == title)
            found = children[i];
    }
    if (children != nullptr)
        XFree(children);
    return found;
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

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    bool answered = false;
    while (!answered) {
        while (!answered && XPending(display) > 0) {
            XEvent reply{};
            XNextEvent(display, &reply);
            answered = reply.type == ClientMessage && reply.xclient.message_type == protocols &&
                       reply.xclient.data.l[0] == static_cast<long>(ping) &&
                       reply.xclient.data.l[1] == stamp;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (answered || left.count() <= 0)
            break;
        pollfd descriptor{ConnectionNumber(display), POLLIN, 0};
        poll(&descriptor, 1, static_cast<int>(left.count()));
    }
    XSelectInput(display, root, NoEventMask);
    return answered;
}

} // namespace graph2d::test
