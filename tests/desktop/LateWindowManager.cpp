/*
 * Plays a window manager over its own X connection. The constructor announces it through
 * properties on the root window and subscribes to events; Poll() sorts the waiting ones into the
 * two sets, and Answer() writes a frame when the test chooses. Both use the display unchecked, so
 * Connected() must be true first.
 */
#include "LateWindowManager.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <array>

namespace graph2d::test {

struct LateWindowManager::Connection {
    Display* Handle = nullptr;
    Window Check = 0;
    Atom Request = 0;
    Atom Extents = 0;
};

LateWindowManager::LateWindowManager(const std::string& name)
    : connection_(std::make_unique<Connection>()) {
    Connection& c = *connection_;
    c.Handle = XOpenDisplay(name.c_str());
    if (c.Handle == nullptr)
        return;
    Display* display = c.Handle;
    const Window root = DefaultRootWindow(display);
    c.Request = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
    c.Extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    const Atom supported = XInternAtom(display, "_NET_SUPPORTED", False);

    // Requests to the root come to the listeners to its substructure, as
    // do the mappings of top-level windows.
    XSelectInput(display, root, SubstructureNotifyMask);
    c.Check = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
    // Clients follow the root's property to the check window and expect the same id there, so both
    // carry it.
    for (const Window named : {root, c.Check})
        XChangeProperty(display, named, check, XA_WINDOW, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&c.Check), 1);
    const std::array<Atom, 2> features{c.Request, c.Extents};
    XChangeProperty(display, root, supported, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(features.data()),
                    static_cast<int>(features.size()));
    // Waits until the server has handled the requests above, so a program started afterwards finds
    // the properties.
    XSync(display, False);
}

LateWindowManager::~LateWindowManager() {
    Display* display = connection_->Handle;
    if (display == nullptr)
        return;
    const Window root = DefaultRootWindow(display);
    // Root properties outlive the connection that set them, so they are deleted by hand.
    XDeleteProperty(display, root, XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False));
    XDeleteProperty(display, root, XInternAtom(display, "_NET_SUPPORTED", False));
    XDestroyWindow(display, connection_->Check);
    XCloseDisplay(display);
}

bool LateWindowManager::Connected() const {
    return connection_->Handle != nullptr;
}

void LateWindowManager::Poll() {
    Display* display = connection_->Handle;
    // XNextEvent blocks on an empty queue, so XPending is asked before each call.
    while (XPending(display) > 0) {
        XEvent event{};
        XNextEvent(display, &event);
        // The message goes to the root but names the asking window. Override-redirect windows,
        // such as menus, bypass window managers and are left out.
        if (event.type == ClientMessage && event.xclient.message_type == connection_->Request)
            asked_.insert(event.xclient.window);
        else if (event.type == MapNotify && !event.xmap.override_redirect)
            mapped_.insert(event.xmap.window);
    }
}

void LateWindowManager::Answer(unsigned long target, int left, int right, int top,
                               int bottom) const {
    Display* display = connection_->Handle;
    // Xlib takes format 32 data as longs, even where a long has 64 bits.
    const std::array<long, 4> widths{left, right, top, bottom};
    XChangeProperty(display, target, connection_->Extents, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(widths.data()), 4);
    XFlush(display);
}

} // namespace graph2d::test
