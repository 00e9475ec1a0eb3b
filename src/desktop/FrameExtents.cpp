#include "desktop/FrameExtents.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

namespace graph2d {

namespace {

template <class Reply> using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_connection_t* X11Connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

ReplyPointer<xcb_get_property_reply_t> Property(xcb_connection_t* connection, xcb_window_t window,
                                                xcb_atom_t name, xcb_atom_t type,
                                                std::uint32_t longs) {
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 0, window, name, type, 0, longs);
    return {xcb_get_property_reply(connection, cookie, nullptr), &std::free};
}

// The 32-bit values of a property, or none when it is unset or of another type.
template <class Value> const Value* Values(const xcb_get_property_reply_t* reply, int& count) {
    count = 0;
    if (reply == nullptr || reply->format != 32)
        return nullptr;
    count = xcb_get_property_value_length(reply) / 4;
    return static_cast<const Value*>(xcb_get_property_value(reply));
}

// The window manager's check window, named on the root and naming itself
// while the window manager runs; 0 when none runs.
xcb_window_t WindowManagerCheck(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t check) {
    int count = 0;
    const auto onRoot = Property(connection, root, check, XCB_ATOM_WINDOW, 1);
    const auto* named = Values<xcb_window_t>(onRoot.get(), count);
    if (count != 1)
        return 0;
    const auto onItself = Property(connection, named[0], check, XCB_ATOM_WINDOW, 1);
    const auto* itself = Values<xcb_window_t>(onItself.get(), count);
    return count == 1 && itself[0] == named[0] ? named[0] : 0;
}

} // namespace

FrameExtentsRequest::FrameExtentsRequest(QWidget& window) {
    xcb_connection_t* connection = X11Connection();
    if (connection == nullptr) {
        state_ = TState::Unanswerable; // the frame is known once the window is shown
        return;
    }

    constexpr std::array<const char*, 4> kNames{"_NET_SUPPORTING_WM_CHECK", "_NET_SUPPORTED",
                                                "_NET_REQUEST_FRAME_EXTENTS", "_NET_FRAME_EXTENTS"};
    std::array<xcb_intern_atom_cookie_t, 4> cookies{};
    for (std::size_t i = 0; i < kNames.size(); ++i)
        cookies[i] = xcb_intern_atom(connection, 0,
                                     static_cast<std::uint16_t>(std::strlen(kNames[i])), kNames[i]);
    std::array<xcb_atom_t, 4> atoms{};
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        const ReplyPointer<xcb_intern_atom_reply_t> reply{
            xcb_intern_atom_reply(connection, cookies[i], nullptr), &std::free};
        atoms[i] = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }
    const auto [check, supported, request, extents] = atoms;

    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    if (WindowManagerCheck(connection, root, check) == 0)
        return; // no window manager: no frame

    state_ = TState::Unanswerable;
    int count = 0;
    const auto supportedReply = Property(connection, root, supported, XCB_ATOM_ATOM, 1024);
    const auto* features = Values<xcb_atom_t>(supportedReply.get(), count);
    if (std::find(features, features + count, request) == features + count)
        return;

    window_ = static_cast<unsigned>(window.winId());
    frameExtentsAtom_ = extents;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window_;
    message.type = request;
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
    state_ = TState::Asked;
}

std::optional<QMargins> FrameExtentsRequest::Answer(std::chrono::milliseconds limit) const {
    if (state_ == TState::NoFrame)
        return QMargins();
    if (state_ == TState::Unanswerable)
        return std::nullopt;
    xcb_connection_t* connection = X11Connection();
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        int count = 0;
        const auto reply = Property(connection, window_, frameExtentsAtom_, XCB_ATOM_CARDINAL, 4);
        // left, right, top, bottom
        if (const auto* widths = Values<std::uint32_t>(reply.get(), count); count == 4)
            return QMargins(static_cast<int>(widths[0]), static_cast<int>(widths[2]),
                            static_cast<int>(widths[1]), static_cast<int>(widths[3]));
        if (std::chrono::steady_clock::now() >= deadline)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

} // namespace graph2d
