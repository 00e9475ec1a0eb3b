#include "LateWindowManager.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <array>

namespace graph2d::test {

struct LateWindowManager::Connection {
    Display* display = nullptr;
    Window check = 0;
    Atom request = 0;
    Atom extents = 0;
};

LateWindowManager::LateWindowManager(const std::string& Name)
    : connection_(std::make_unique<Connection>()) {
    Connection& c = *connection_;
    c.display = XOpenDisplay(Name.c_str());
    if (c.display == nullptr)
        return;
    Display* display = c.display;
    const Window root = DefaultRootWindow(display);
    c.request = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
    c.extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    const Atom supported = XInternAtom(display, "_NET_SUPPORTED", False);

    // Requests to the root come to the listeners to its substructure, as
    // do the mappings of top-level windows.
    XSelectInput(display, root, SubstructureNotifyMask);
    c.check = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
    for (const Window named : {root, c.check})
        XChangeProperty(display, named, check, XA_WINDOW, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&c.check), 1);
    const std::array<Atom, 2> features{c.request, c.extents};
    XChangeProperty(display, root, supported, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(features.data()),
                    static_cast<int>(features.size()));
    XSync(display, False);
}

LateWindowManager::~LateWindowManager() {
    Display* display = connection_->display;
    if (display == nullptr)
        return;
    const Window root = DefaultRootWindow(display);
    XDeleteProperty(display, root, XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False));
    XDeleteProperty(display, root, XInternAtom(display, "_NET_SUPPORTED", False));
    XDestroyWindow(display, connection_->check);
    XCloseDisplay(display);
}

bool LateWindowManager::Connected() const {
    return connection_->display != nullptr;
}

void LateWindowManager::Poll() {
    Display* display = connection_->display;
    while (XPending(display) > 0) {
        XEvent event{};
        XNextEvent(display, &event);
        if (event.type == ClientMessage && event.xclient.message_type == connection_->request)
            asked_.insert(event.xclient.window);
        else if (event.type == MapNotify && !event.xmap.override_redirect)
            mapped_.insert(event.xmap.window);
    }
}

void LateWindowManager::Answer(unsigned long Target, int Left, int Right, int Top,
                               int Bottom) const {
    Display* display = connection_->display;
    const std::array<long, 4> widths{Left, Right, Top, Bottom};
    XChangeProperty(display, Target, connection_->extents, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(widths.data()), 4);
    XFlush(display);
}

} // namespace graph2d::test
