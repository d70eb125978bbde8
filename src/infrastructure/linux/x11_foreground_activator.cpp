#include "infrastructure/linux/x11_foreground_activator.h"

#include "infrastructure/linux/x11_window_properties.h"

#include <unistd.h>

#include <array>

namespace {

const QString kMainWindowTitle = QStringLiteral("Dozazur Evidezu");
constexpr uint32_t kSourcePager = 2;
constexpr uint32_t kStateAdd = 1;

} // namespace

X11ForegroundActivator::X11ForegroundActivator(std::shared_ptr<XcbConnection> connection)
    : _connection(std::move(connection))
{
}

xcb_window_t X11ForegroundActivator::mainWindow()
{
    if (!_connection->isUsable()) {
        return XCB_WINDOW_NONE;
    }
    if (_cachedWindow != XCB_WINDOW_NONE && isOurMainWindow(_cachedWindow)) {
        return _cachedWindow;
    }
    _cachedWindow = XCB_WINDOW_NONE;
    X11WindowProperties properties(*_connection);
    for (const xcb_window_t window : properties.clientList()) {
        if (isOurMainWindow(window)) {
            _cachedWindow = window;
            break;
        }
    }
    _connection->flushAndDiscardEvents();
    return _cachedWindow;
}

bool X11ForegroundActivator::isOurMainWindow(xcb_window_t window)
{
    const auto description = X11WindowProperties(*_connection).describe(window);
    return description && description->processId == qint64(::getpid()) && description->title == kMainWindowTitle;
}

void X11ForegroundActivator::activate()
{
    const xcb_window_t window = mainWindow();
    if (window == XCB_WINDOW_NONE) {
        return;
    }
    // Mapping brings a minimised window back; the activation request then raises and focuses it.
    xcb_map_window(_connection->raw(), window);
    X11WindowProperties properties(*_connection);
    const xcb_window_t active = properties.activeWindow().value_or(XCB_WINDOW_NONE);
    if (active != window) {
        sendToRoot(window, _connection->atom("_NET_ACTIVE_WINDOW"), {kSourcePager, XCB_CURRENT_TIME, active, 0, 0});
    }
    _connection->flushAndDiscardEvents();
}

void X11ForegroundActivator::keepOverlayAboveSystemBars()
{
    const xcb_window_t window = mainWindow();
    if (window == XCB_WINDOW_NONE) {
        return;
    }
    sendToRoot(window, _connection->atom("_NET_WM_STATE"),
               {kStateAdd, _connection->atom("_NET_WM_STATE_ABOVE"), 0, kSourcePager, 0});
    sendToRoot(window, _connection->atom("_NET_RESTACK_WINDOW"),
               {kSourcePager, XCB_WINDOW_NONE, XCB_STACK_MODE_ABOVE, 0, 0});
    _connection->flushAndDiscardEvents();
}

void X11ForegroundActivator::sendToRoot(xcb_window_t window, xcb_atom_t type, const std::array<uint32_t, 5> &data)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = type;
    std::copy(data.cbegin(), data.cend(), message.data.data32);
    xcb_send_event(_connection->raw(), 0, _connection->root(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&message));
}
