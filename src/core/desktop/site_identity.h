#pragma once

#include <QString>

#include <optional>

// The site a browser address belongs to: its host in lower case without a leading "www.".
// None for anything that is not a plain http(s) host name or IPv4 address.
std::optional<QString> hostnameFromUrl(const QString &url);
