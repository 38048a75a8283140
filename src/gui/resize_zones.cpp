/*
 * Maps a pointer position in the board view to resize edges and a cursor, and tells a click in the
 * resize band from a drag. The cursor and the press both take their zone from zoneOf, so they
 * agree on where the band is. BandPress expects press, then move, then release: press stores the
 * edges and the point, and move hands a real drag to the window system. release then gives back
 * the click, or cancels a resize still marked as running.
 */
#include "gui/resize_zones.h"

#include <QWidget>
#include <QWindow>

#if defined(KOBALUX_HAVE_XCB) && QT_CONFIG(xcb)
#include <xcb/xcb.h>
#include <QGuiApplication>
#include <cstdlib>
#endif

namespace kobalux {
namespace {

// Tells the window manager to drop a resize of window it began on our request: the
// _NET_WM_MOVERESIZE message of the window-manager hints with direction 11, cancel.
void cancelSystemResize(QWindow& window) {
#if defined(KOBALUX_HAVE_XCB) && QT_CONFIG(xcb)
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr) return;  // another window system: none of this applies
    xcb_connection_t* connection = x11->connection();
    static constexpr char Name[] = "_NET_WM_MOVERESIZE";
    // The argument 1 asks for the atom only if it already exists, so the reply is XCB_ATOM_NONE
    // when nothing has registered the name. The length leaves out the terminating zero.
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, sizeof Name - 1, Name), nullptr);
    const auto id = static_cast<xcb_window_t>(window.winId());
    // Queried for the root window, where messages to the window manager are sent.
    xcb_query_tree_reply_t* tree =
        xcb_query_tree_reply(connection, xcb_query_tree(connection, id), nullptr);
    // Either reply is null if its request failed, so both are tested before use.
    if (atom != nullptr && atom->atom != XCB_ATOM_NONE && tree != nullptr) {
        // Zeroed, so the data words not set below are sent as 0.
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = id;
        message.type = atom->atom;
        message.data.data32[2] = 11;  // cancel
        xcb_send_event(connection, 0, tree->root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&message));
        // xcb buffers requests; without the flush the cancel could wait while the resize goes on.
        xcb_flush(connection);
    }
    // xcb replies are allocated with malloc and belong to the caller; free accepts null.
    std::free(atom);
    std::free(tree);
#else
    (void)window;
#endif
}

}  // namespace

Qt::Edges resizeEdges(ResizeZone zone) {
    switch (zone) {
        case ResizeZone::Left:
            return Qt::LeftEdge;
        case ResizeZone::Right:
            return Qt::RightEdge;
        case ResizeZone::Top:
            return Qt::TopEdge;
        case ResizeZone::Bottom:
            return Qt::BottomEdge;
        case ResizeZone::TopLeft:
            return Qt::TopEdge | Qt::LeftEdge;
        case ResizeZone::TopRight:
            return Qt::TopEdge | Qt::RightEdge;
        case ResizeZone::BottomLeft:
            return Qt::BottomEdge | Qt::LeftEdge;
        case ResizeZone::BottomRight:
            return Qt::BottomEdge | Qt::RightEdge;
        case ResizeZone::Client:
            break;
    }
    // The client area has no edges, which is how press recognises a point outside the band.
    return {};
}

Qt::CursorShape resizeCursor(ResizeZone zone) {
    switch (zone) {
        case ResizeZone::Left:
        case ResizeZone::Right:
            return Qt::SizeHorCursor;
        case ResizeZone::Top:
        case ResizeZone::Bottom:
            return Qt::SizeVerCursor;
        // Opposite corners share a cursor because they are dragged along the same diagonal.
        case ResizeZone::TopLeft:
        case ResizeZone::BottomRight:
            return Qt::SizeFDiagCursor;
        case ResizeZone::TopRight:
        case ResizeZone::BottomLeft:
            return Qt::SizeBDiagCursor;
        case ResizeZone::Client:
            break;
    }
    return Qt::ArrowCursor;
}

ResizeZone zoneOf(const QWidget& view, QPoint at, bool fullScreen) {
    return resizeZoneAt(at.x(), at.y(), view.width(), view.height(), fullScreen);
}

void showResizeCursor(QWidget& view, QPoint at, bool fullScreen) {
    const Qt::CursorShape shape = resizeCursor(zoneOf(view, at, fullScreen));
    // Set only on a change, since this can run for each pointer movement.
    if (view.cursor().shape() != shape) view.setCursor(shape);
}

// Replaces whatever an earlier press left behind, including a resize whose release never arrived.
bool BandPress::press(const QWidget& view, QPoint at, bool fullScreen) {
    edges_ = resizeEdges(zoneOf(view, at, fullScreen));
    at_ = at;
    held_ = edges_ != Qt::Edges();
    resizing_ = false;
    return held_;
}

void BandPress::move(QWidget& view, QPoint at, Qt::MouseButtons buttons) {
    if (!held_ || (buttons & Qt::LeftButton) == 0) return;
    // The distance is |dx| + |dy|: a move of (1, 1) counts 2 and is still a click, (2, 1) counts 3
    // and is a drag.
    if ((at - at_).manhattanLength() < BandDragStart) return;
    held_ = false;  // a drag: no click, whether or not the window system can resize
    if (QWindow* window = view.window()->windowHandle()) {
        // False when the platform cannot start a resize; release then has nothing to cancel.
        resizing_ = window->startSystemResize(edges_);
    }
}

std::optional<QPoint> BandPress::release(QWidget& view) {
    if (resizing_) {
        resizing_ = false;
        if (QWindow* window = view.window()->windowHandle()) cancelSystemResize(*window);
    }
    // Nothing is held after a drag or after a press outside the band, so neither yields a click.
    if (!held_) return std::nullopt;
    held_ = false;
    // The press point, not the release point: pressed at (10, 4) and let go at (11, 5), the click
    // is at (10, 4).
    return at_;
}

}  // namespace kobalux
