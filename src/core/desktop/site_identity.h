#pragma once

#include <QString>

#include <optional>

// The site a browser address belongs to: its host in lower case without a leading "www.", an
// internationalised host in its DNS (punycode) form. The address is read as a browser reads
// what its address bar shows. None for anything that is not a plain http(s) host name or IPv4
// address.
std::optional<QString> hostnameFromUrl(const QString &url);
