#pragma once

#include "infrastructure/linux/xcb_connection.h"

#include <QString>
#include <QStringList>

#include <optional>

// What the desktop tells about one top-level window. Each read gives none (or empty) when the
// window is gone or does not carry the property.
class X11WindowProperties {
public:
    explicit X11WindowProperties(XcbConnection &connection);

    // The window the window manager shows as active; none when nothing has the focus.
    std::optional<xcb_window_t> activeWindow();
    // Whether the window still exists on the server.
    bool exists(xcb_window_t window);
    // _NET_WM_NAME, falling back to WM_NAME; empty when the window has no title.
    QString title(xcb_window_t window);
    // The process of the window's client as the X server knows it (X-Resource), falling back
    // to the window's _NET_WM_PID for clients the server cannot place (remote ones).
    std::optional<qint64> processId(xcb_window_t window);
    // WM_CLASS as instance name, then class name; empty when unset.
    QStringList windowClass(xcb_window_t window);
    // The managed top-level windows, oldest first.
    QList<xcb_window_t> clientList();

private:
    std::optional<qint64> processIdFromResourceExtension(xcb_window_t window);

    XcbConnection &_connection;
};
