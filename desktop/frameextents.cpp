#include "desktop/frameextents.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QThread>
#include <QWidget>
#include <QtMath>

#if defined(APPLEFALL_HAVE_XCB) && QT_CONFIG(xcb)
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#endif

namespace desktop {

#if defined(APPLEFALL_HAVE_XCB) && QT_CONFIG(xcb)

namespace {

// Replies from XCB are malloc'ed and the caller frees them.
template <typename Reply>
using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
ReplyPointer<Reply> owned(Reply *reply)
{
    // A failed request yields a null reply, which is wrapped too, so callers test the pointer
    // before reading it.
    return ReplyPointer<Reply>(reply, &std::free);
}

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    // The 0 lets the server create an unknown name, so a valid atom does not prove that a window
    // manager supports it.
    const auto reply = owned(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(qstrlen(name)), name),
        nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The atoms this file uses; they stay the same for the connection's life,
// and the application keeps one connection.
struct Atoms
{
    xcb_atom_t supported;
    xcb_atom_t request;
    xcb_atom_t extents;
};

const Atoms &atoms(xcb_connection_t *connection)
{
    // Filled on the first call only, which saves three round trips on later ones; the connection
    // passed then is not looked at.
    static const Atoms known{atom(connection, "_NET_SUPPORTED"),
                             atom(connection, "_NET_REQUEST_FRAME_EXTENTS"),
                             atom(connection, "_NET_FRAME_EXTENTS")};
    return known;
}

xcb_window_t rootOf(xcb_connection_t *connection, xcb_window_t window)
{
    const auto reply =
        owned(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    return reply ? reply->root : xcb_window_t(XCB_WINDOW_NONE);
}

// Whether the running window manager lists the atom in _NET_SUPPORTED.
bool supportedByWindowManager(xcb_connection_t *connection, xcb_window_t root, xcb_atom_t wanted)
{
    const xcb_atom_t supported = atoms(connection).supported;
    const auto reply = owned(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, root, supported, XCB_ATOM_ATOM, 0, 4096),
        nullptr));
    if (!reply || reply->format != 32 || reply->type != XCB_ATOM_ATOM)
        return false;
    // From here this local hides the function atoms(), so the supported atom had to be fetched
    // above.
    const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
    // The length is in bytes and an atom takes four: 240 bytes are 60 atoms.
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    return std::find(atoms, atoms + count, wanted) != atoms + count;
}

// _NET_FRAME_EXTENTS as the window manager has set it: left, right, top, bottom.
std::optional<QMargins> frameExtentsProperty(xcb_connection_t *connection, xcb_window_t window,
                                             xcb_atom_t extents)
{
    const auto reply = owned(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, extents, XCB_ATOM_CARDINAL, 0, 4),
        nullptr));
    // An unset property comes back with format 0 and no type, so it fails here; 16 bytes are
    // exactly four 32-bit values.
    if (!reply || reply->format != 32 || reply->type != XCB_ATOM_CARDINAL
        || xcb_get_property_value_length(reply.get()) != 16)
        return std::nullopt;
    const auto *values = static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
    // QMargins wants left, top, right, bottom, hence the index order 0, 2, 1, 3: a property of 4,
    // 5, 30, 6 gives left 4, top 30, right 5, bottom 6.
    return QMargins(static_cast<int>(values[0]), static_cast<int>(values[2]),
                    static_cast<int>(values[1]), static_cast<int>(values[3]));
}

// X works in device pixels; the widgets in logical ones.
QMargins logical(const QMargins &native, const QWidget *window)
{
    const qreal ratio = window->devicePixelRatio();
    // Each side is rounded by itself: at a ratio of 1.5, 30 pixels become 20 and 5 become 3.
    auto scaled = [ratio](int pixels) { return qRound(pixels / ratio); };
    return {scaled(native.left()), scaled(native.top()), scaled(native.right()),
            scaled(native.bottom())};
}

xcb_connection_t *x11Connection()
{
    // Null when Qt runs on a platform other than X11, such as Wayland.
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// A window's outer rectangle, border and all, in root coordinates.
std::optional<QRect> outerRect(xcb_connection_t *connection, xcb_window_t window, xcb_window_t root)
{
    const auto geometry =
        owned(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    const auto origin = owned(xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, window, root, 0, 0), nullptr));
    if (!geometry || !origin)
        return std::nullopt;
    const int border = geometry->border_width;
    // The translated origin lies inside the border: origin 100, border 2 and width 300 give left
    // 98 and width 304.
    return QRect(origin->dst_x - border, origin->dst_y - border, geometry->width + 2 * border,
                 geometry->height + 2 * border);
}

} // namespace

bool framedOnceShown(QWidget *window)
{
    xcb_connection_t *connection = x11Connection();
    if (!connection || !window->windowHandle())
        return false;
    const xcb_window_t root = rootOf(connection, static_cast<xcb_window_t>(window->winId()));
    // A window manager is whoever redirects the root's children to itself.
    const auto attributes = owned(xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, root), nullptr));
    // all_event_masks joins the selections of all clients, so another program's redirect shows up
    // here. If the root was not found, the reply is null and the answer is false.
    return attributes && (attributes->all_event_masks & XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT);
}

std::optional<QMargins> drawnFrame(const QWidget *window)
{
    xcb_connection_t *connection = x11Connection();
    if (!connection || !window->windowHandle())
        return std::nullopt;
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_window_t root = rootOf(connection, id);
    if (root == XCB_WINDOW_NONE)
        return std::nullopt;
    if (const auto extents = frameExtentsProperty(connection, id, atoms(connection).extents))
        return logical(*extents, window);

    // No announced frame: the window manager's frame is the window below
    // the root that holds this one.
    xcb_window_t frame = id;
    for (;;) {
        const auto tree =
            owned(xcb_query_tree_reply(connection, xcb_query_tree(connection, frame), nullptr));
        if (!tree)
            return std::nullopt;
        // Climbs until the parent is the root: with root, A, B and the window nested in that
        // order, it stops at A, the outermost frame.
        if (tree->parent == root || tree->parent == XCB_WINDOW_NONE)
            break;
        frame = tree->parent;
    }
    // Sitting directly below the root means no frame, a known zero, unlike the empty result for a
    // failed measurement.
    if (frame == id)
        return QMargins();
    const auto client = outerRect(connection, id, root);
    const auto outer = outerRect(connection, frame, root);
    if (!client || !outer)
        return std::nullopt;
    // QRect's right() and bottom() are one less than the true edge, but that cancels in the
    // differences: a client from 104 to 403 inside a frame from 100 to 407 gives 4 on both sides.
    return logical(QMargins(client->left() - outer->left(), client->top() - outer->top(),
                            outer->right() - client->right(), outer->bottom() - client->bottom()),
                   window);
}

std::optional<QMargins> askFrameExtents(QWidget *window)
{
    xcb_connection_t *connection = x11Connection();
    if (!connection || !window->windowHandle())
        return std::nullopt;
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_window_t root = rootOf(connection, id);
    const xcb_atom_t request = atoms(connection).request;
    const xcb_atom_t extents = atoms(connection).extents;
    // Without this test, a window manager that does not know the request would cost the full wait
    // below.
    if (root == XCB_WINDOW_NONE || request == XCB_ATOM_NONE || extents == XCB_ATOM_NONE
        || !supportedByWindowManager(connection, root, request))
        return std::nullopt;

    // A value left from an earlier showing must not pass for the answer.
    xcb_delete_property(connection, id, extents);
    xcb_client_message_event_t message = {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    // Sent to the root with the substructure masks, the event reaches the window manager, while
    // message.window names the window being asked about.
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(connection);

    // The window manager answers by setting the property; the window is not
    // mapped yet, so waiting here costs no picture.
    const QDeadlineTimer deadline(250);
    std::optional<QMargins> native = frameExtentsProperty(connection, id, extents);
    // The property is read once before the first sleep, and the loop ends at the first answer or
    // when the deadline passes, which then counts as no answer.
    while (!native && !deadline.hasExpired()) {
        QThread::msleep(1);
        native = frameExtentsProperty(connection, id, extents);
    }
    if (!native)
        return std::nullopt;
    return logical(*native, window);
}

#else

// The same results the XCB versions give without an X11 connection, so callers need no separate
// case for these builds.
std::optional<QMargins> askFrameExtents(QWidget *)
{
    return std::nullopt;
}

bool framedOnceShown(QWidget *)
{
    return false;
}

std::optional<QMargins> drawnFrame(const QWidget *)
{
    return std::nullopt;
}

#endif

} // namespace desktop
