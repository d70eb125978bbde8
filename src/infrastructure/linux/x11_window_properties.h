#pragma once

#include "infrastructure/linux/xcb_connection.h"

#include <QString>
#include <QStringList>

#include <optional>

// What the trackers want to know of one top-level window.
struct X11WindowDescription {
    // _NET_WM_NAME, falling back to WM_NAME; empty when the window has no title.
    QString title;
    // The process of the window's client as the X server knows it (X-Resource), falling back
    // to the window's _NET_WM_PID for clients the server cannot place (remote ones).
    std::optional<qint64> processId;
    // WM_CLASS as instance name, then class name; empty when unset.
    QStringList windowClass;
};

// What the desktop tells about top-level windows. Each read gives none (or empty) when the
// window is gone or does not carry the property.
class X11WindowProperties {
public:
    explicit X11WindowProperties(XcbConnection &connection);

    // The window the window manager shows as active; none when nothing has the focus.
    std::optional<xcb_window_t> activeWindow();
    // None when the window no longer exists. All of it is asked in one round trip to the server:
    // the foreground is read every second, and a wait per property adds up over a day.
    std::optional<X11WindowDescription> describe(xcb_window_t window);
    // The managed top-level windows, oldest first.
    QList<xcb_window_t> clientList();

private:
    XcbConnection &_connection;
};
