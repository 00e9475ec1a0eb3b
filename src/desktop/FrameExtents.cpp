/*
 * Asks an X11 window manager, over Qt's own xcb connection, how wide a frame it would put around a
 * window that is not shown yet. The constructor settles the state: no frame without a window
 * manager, unanswerable off X11 or without support for the request, otherwise asked, with an event
 * filter installed. The answer arrives as a property on the window, which Answer() reads on demand
 * and nativeEventFilter reads when the server reports a change. Both record what they read in the
 * shared state, so that widths already handed out are not reported again.
 */
#include "desktop/FrameExtents.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

namespace graph2d {

namespace {

// xcb allocates a reply with malloc and leaves it to the caller, so it is released with free, not
// delete.
template <class Reply> using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

// Null without a QGuiApplication or on a platform other than X11. The connection belongs to Qt and
// must not be closed here.
xcb_connection_t* X11Connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// Waits for the reply, one round trip. `longs` counts 32-bit units, so 4 asks for at most 16
// bytes. A failed request gives a null pointer.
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
    // The length is in bytes: 16 bytes are 4 values. A property of another type comes back without
    // bytes, so callers must check the count, not just the pointer.
    count = xcb_get_property_value_length(reply) / 4;
    // Points into the reply, which must outlive its use.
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
    // The root's property can outlast the window manager that set it. If the named window is gone,
    // this request fails and the count is 0.
    const auto onItself = Property(connection, named[0], check, XCB_ATOM_WINDOW, 1);
    const auto* itself = Values<xcb_window_t>(onItself.get(), count);
    return count == 1 && itself[0] == named[0] ? named[0] : 0;
}

} // namespace

FrameExtentsRequest::FrameExtentsRequest(QWidget& window, std::function<void(QMargins)> answered)
    : answered_(std::move(answered)) {
    xcb_connection_t* connection = X11Connection();
    if (connection == nullptr) {
        state_ = TState::Unanswerable; // the frame is known once the window is shown
        return;
    }

    constexpr std::array<const char*, 4> kNames{"_NET_SUPPORTING_WM_CHECK", "_NET_SUPPORTED",
                                                "_NET_REQUEST_FRAME_EXTENTS", "_NET_FRAME_EXTENTS"};
    std::array<xcb_intern_atom_cookie_t, 4> cookies{};
    // All four requests go out before the first reply is read, so together they cost about one
    // round trip.
    for (std::size_t i = 0; i < kNames.size(); ++i)
        cookies[i] = xcb_intern_atom(connection, 0,
                                     static_cast<std::uint16_t>(std::strlen(kNames[i])), kNames[i]);
    std::array<xcb_atom_t, 4> atoms{};
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        const ReplyPointer<xcb_intern_atom_reply_t> reply{
            xcb_intern_atom_reply(connection, cookies[i], nullptr), &std::free};
        atoms[i] = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }
    // Follows the order of kNames.
    const auto [check, supported, request, extents] = atoms;

    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    if (WindowManagerCheck(connection, root, check) == 0)
        return; // no window manager: no frame

    state_ = TState::Unanswerable;
    int count = 0;
    const auto supportedReply = Property(connection, root, supported, XCB_ATOM_ATOM, 1024);
    const auto* features = Values<xcb_atom_t>(supportedReply.get(), count);
    // Without a list the count is 0, so the range is empty and the request counts as unsupported.
    if (std::find(features, features + count, request) == features + count)
        return;

    window_ = static_cast<unsigned>(window.winId());
    frameExtentsAtom_ = extents;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window_;
    message.type = request;
    // Goes to the root with the substructure masks, because the window manager listens there.
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    // No reply is awaited here, so the buffered request has to be pushed out.
    xcb_flush(connection);
    state_ = TState::Asked;
    // The answer is a change of the window's property, which Qt's windows
    // listen to.
    QCoreApplication::instance()->installNativeEventFilter(this);
}

FrameExtentsRequest::~FrameExtentsRequest() {
    // Only these two states are reached with the filter installed.
    if ((state_ == TState::Asked || state_ == TState::Answered) &&
        QCoreApplication::instance() != nullptr)
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

std::optional<QMargins> FrameExtentsRequest::ReadExtents() const {
    // Widths 1, 2, 24, 3 become margins of left 1, top 24, right 2, bottom 3.
    int count = 0;
    const auto reply = Property(X11Connection(), window_, frameExtentsAtom_, XCB_ATOM_CARDINAL, 4);
    // left, right, top, bottom
    if (const auto* widths = Values<std::uint32_t>(reply.get(), count); count == 4)
        return QMargins(static_cast<int>(widths[0]), static_cast<int>(widths[2]),
                        static_cast<int>(widths[1]), static_cast<int>(widths[3]));
    return std::nullopt;
}

std::optional<QMargins> FrameExtentsRequest::Answer() {
    if (state_ == TState::NoFrame)
        return QMargins();
    if (state_ != TState::Asked)
        return std::nullopt;
    std::optional<QMargins> extents = ReadExtents();
    // Recording the widths keeps the later notification of the same values from calling
    // `answered_`. A further call returns empty.
    if (extents) {
        state_ = TState::Answered;
        last_ = *extents;
    }
    return extents;
}

bool FrameExtentsRequest::nativeEventFilter(const QByteArray& eventType, void* message,
                                            qintptr* /*result*/) {
    if ((state_ != TState::Asked && state_ != TState::Answered) ||
        eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit only marks events sent by another client, so it is masked off.
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
    if (change->window != window_ || change->atom != frameExtentsAtom_ ||
        change->state != XCB_PROPERTY_NEW_VALUE)
        return false;
    const std::optional<QMargins> extents = ReadExtents();
    // The first answer is reported even when all widths are 0 and so equal `last_`; later ones
    // only when they differ.
    if (extents && (state_ == TState::Asked || *extents != last_)) {
        state_ = TState::Answered;
        last_ = *extents;
        answered_(*extents);
    }
    return false; // Qt reads the frame too
}

} // namespace graph2d
