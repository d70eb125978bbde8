#pragma once

#include "core/desktop/desktop_foreground.h"
#include "infrastructure/linux/xcb_connection.h"

#include <array>
#include <memory>

// Asks the window manager, through the EWMH messages a pager sends, to activate or raise the
// tracker's own main window: the managed window titled "Dozazur Evidezu" that belongs to this
// process. Pager requests are honoured even where focus-stealing prevention would refuse an
// application's own request.
class X11ForegroundActivator final : public DesktopForeground {
public:
    explicit X11ForegroundActivator(std::shared_ptr<XcbConnection> connection);

    void activate() override;
    void keepOverlayAboveSystemBars() override;
    // The window manager keeps an above window above panels already; nothing more to do.
    void setAboveSystemBars(bool) override {}
    void releaseOverlayLevel() override {}

    // The main window, or XCB_WINDOW_NONE when it is not mapped by the window manager.
    xcb_window_t mainWindow();

private:
    bool isOurMainWindow(xcb_window_t window);
    void sendToRoot(xcb_window_t window, xcb_atom_t type, const std::array<uint32_t, 5> &data);

    std::shared_ptr<XcbConnection> _connection;
    xcb_window_t _cachedWindow = XCB_WINDOW_NONE;
};
