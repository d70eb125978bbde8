#pragma once

#include <QString>

#include <optional>

// What an app-usage segment is reported as: an application, or a website by its host.
struct ResolvedUsageIdentity {
    QString usageType; // "app" or "website"
    QString identifier;
    QString title;

    bool operator==(const ResolvedUsageIdentity &) const = default;
};

// A browser showing an address with a host is that website; a browser without a readable
// address is still a website, named after its executable; anything else is an application.
ResolvedUsageIdentity resolveUsageIdentity(const std::optional<QString> &displayName, const QString &processName,
                                           const std::optional<QString> &url);
