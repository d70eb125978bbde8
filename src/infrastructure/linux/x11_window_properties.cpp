#include "infrastructure/linux/x11_window_properties.h"

#include <xcb/res.h>

#include <cstring>

namespace {

QStringList splitNulTerminated(const QByteArray &bytes)
{
    QStringList parts;
    for (const QByteArray &part : bytes.split('\0')) {
        if (!part.isEmpty()) {
            parts.append(QString::fromLocal8Bit(part));
        }
    }
    return parts;
}

} // namespace

X11WindowProperties::X11WindowProperties(XcbConnection &connection)
    : _connection(connection)
{
}

std::optional<xcb_window_t> X11WindowProperties::activeWindow()
{
    const auto window = _connection.property32(_connection.root(), _connection.atom("_NET_ACTIVE_WINDOW"),
                                               XCB_ATOM_WINDOW);
    if (!window || *window == XCB_WINDOW_NONE) {
        return std::nullopt;
    }
    return *window;
}

bool X11WindowProperties::exists(xcb_window_t window)
{
    xcb_connection_t *connection = _connection.raw();
    xcb_generic_error_t *rawError = nullptr;
    XcbPtr<xcb_get_window_attributes_reply_t> reply(xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, window), &rawError));
    XcbPtr<xcb_generic_error_t> error(rawError);
    return reply != nullptr;
}

QString X11WindowProperties::title(xcb_window_t window)
{
    const xcb_atom_t utf8 = _connection.atom("UTF8_STRING");
    if (const auto name = _connection.property(window, _connection.atom("_NET_WM_NAME"), utf8);
        name && !name->bytes.isEmpty()) {
        return QString::fromUtf8(name->bytes);
    }
    const auto legacy = _connection.property(window, XCB_ATOM_WM_NAME);
    if (!legacy) {
        return {};
    }
    // WM_NAME is Latin-1 unless the client says otherwise; compound text is read as Latin-1,
    // which is right for its ASCII part.
    return legacy->type == utf8 ? QString::fromUtf8(legacy->bytes) : QString::fromLatin1(legacy->bytes);
}

std::optional<qint64> X11WindowProperties::processId(xcb_window_t window)
{
    // The server knows its client's process from the connection itself. _NET_WM_PID is only
    // what the client says, and inside a sandbox (Flatpak, Firejail) it is a process id of
    // the sandbox's own numbering, which names nothing, or something else, out here.
    if (const auto pid = processIdFromResourceExtension(window)) {
        return pid;
    }
    if (const auto pid = _connection.property32(window, _connection.atom("_NET_WM_PID"), XCB_ATOM_CARDINAL);
        pid && *pid > 0) {
        return static_cast<qint64>(*pid);
    }
    return std::nullopt;
}

std::optional<qint64> X11WindowProperties::processIdFromResourceExtension(xcb_window_t window)
{
    xcb_connection_t *connection = _connection.raw();
    const auto *extension = xcb_get_extension_data(connection, &xcb_res_id);
    if (extension == nullptr || extension->present == 0) {
        return std::nullopt;
    }
    xcb_res_client_id_spec_t wanted{window, XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID};
    XcbPtr<xcb_res_query_client_ids_reply_t> reply(xcb_res_query_client_ids_reply(
        connection, xcb_res_query_client_ids(connection, 1, &wanted), nullptr));
    if (!reply) {
        return std::nullopt;
    }
    for (auto ids = xcb_res_query_client_ids_ids_iterator(reply.get()); ids.rem > 0;
         xcb_res_client_id_value_next(&ids)) {
        if ((ids.data->spec.mask & XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID) != 0
            && xcb_res_client_id_value_value_length(ids.data) >= 1) {
            // Remote clients (and servers that cannot tell) have no local process.
            const uint32_t pid = *xcb_res_client_id_value_value(ids.data);
            return pid > 0 ? std::optional<qint64>(pid) : std::nullopt;
        }
    }
    return std::nullopt;
}

QStringList X11WindowProperties::windowClass(xcb_window_t window)
{
    const auto value = _connection.property(window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING);
    return value ? splitNulTerminated(value->bytes) : QStringList{};
}

QList<xcb_window_t> X11WindowProperties::clientList()
{
    const auto value = _connection.property(_connection.root(), _connection.atom("_NET_CLIENT_LIST"),
                                            XCB_ATOM_WINDOW);
    QList<xcb_window_t> windows;
    if (!value || value->format != 32) {
        return windows;
    }
    const qsizetype count = value->bytes.size() / qsizetype(sizeof(xcb_window_t));
    windows.resize(count);
    std::memcpy(windows.data(), value->bytes.constData(), size_t(count) * sizeof(xcb_window_t));
    return windows;
}
