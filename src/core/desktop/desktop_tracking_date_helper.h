#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// Instants on the desktop-tracking wire. The tracker sends UTC; the server's own times are
// read as wall-clock times of the user's zone, whatever zone suffix they carry.
namespace DesktopTrackingDateHelper {

// "2024-05-01T08:30:00Z": UTC, whole seconds.
QString formatUtcInstant(const QDateTime &time);
// None for no text, an empty text or one that is not a date-time.
std::optional<QDateTime> parseServerInstant(const std::optional<QString> &text);
// The server's capture time, or `now` when it cannot be read.
QDateTime parseCapturedAt(const std::optional<QString> &text, const QDateTime &now);

} // namespace DesktopTrackingDateHelper
