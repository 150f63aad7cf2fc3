// SPDX-License-Identifier: MIT
// The window manager's frame as the X server has it.
#include "ui/widgets/WindowFrame.h"

#include <cstdlib>
#include <cstring>

#include <QGuiApplication>
#include <QWidget>

#if PELLMORE_HAVE_XCB
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#endif

namespace pellmore::ui::widgets {

namespace {

#if PELLMORE_HAVE_XCB
// _NET_FRAME_EXTENTS of the window: left, right, top, bottom.
std::optional<QMargins> x11FrameExtents(const QWidget* window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // The interface is null when the application does not run on X11.
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return std::nullopt;
    // The property's name is asked of the server once per connection: it
    // is fixed once it exists, and the window's frame is fitted often. Until
    // a window manager has named it, it is asked again.
    static xcb_connection_t* askedOn = nullptr;
    static xcb_atom_t extents = XCB_ATOM_NONE;
    if (askedOn != connection || extents == XCB_ATOM_NONE) {
        static constexpr char kName[] = "_NET_FRAME_EXTENTS";
        // The 1 asks only for an atom that exists already, so the server answers XCB_ATOM_NONE
        // instead of creating the name.
        xcb_intern_atom_reply_t* atom =
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, sizeof kName - 1, kName), nullptr);
        // A failed request leaves the cached pair as it was, so the next call asks again.
        if (!atom)
            return std::nullopt;
        askedOn = connection;
        extents = atom->atom;
        std::free(atom);
    }
    if (extents == XCB_ATOM_NONE)
        return std::nullopt;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, static_cast<xcb_window_t>(window->winId()), extents, XCB_ATOM_CARDINAL, 0, 4),
        nullptr);
    std::optional<QMargins> margins;
    // A window without the property gives another type and format 0. The length is in bytes: four
    // 32-bit values make 16.
    if (reply && reply->type == XCB_ATOM_CARDINAL && reply->format == 32 &&
        xcb_get_property_value_length(reply) == 16) {
        uint32_t v[4];
        std::memcpy(v, xcb_get_property_value(reply), sizeof v);
        // The property's order differs from that of QMargins, which takes left, top, right,
        // bottom: 1, 1, 24, 2 becomes QMargins(1, 24, 1, 2).
        margins =
            QMargins(static_cast<int>(v[0]), static_cast<int>(v[2]), static_cast<int>(v[1]), static_cast<int>(v[3]));
    }
    // The reply belongs to the caller, and free accepts the null of a failed request.
    std::free(reply);
    return margins;
}
#endif

}  // namespace

std::optional<QMargins> frameMargins(const QWidget* window) {
#if PELLMORE_HAVE_XCB
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        return x11FrameExtents(window);
#endif
    const QRect frame = window->frameGeometry(), client = window->geometry();
    // QRect's right() and bottom() lie one pixel inside the true edge, but in both rectangles, so
    // the difference holds: a frame from 100, 204 wide, ends at 303, a client from 102, 200 wide,
    // at 301, which leaves 2.
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                           frame.bottom() - client.bottom());
    // Four zeros count here as no frame known yet, while the X11 path returns zeros the property
    // holds as real margins.
    if (margins.isNull() || margins.left() < 0 || margins.top() < 0 || margins.right() < 0 || margins.bottom() < 0)
        return std::nullopt;
    return margins;
}

}  // namespace pellmore::ui::widgets
