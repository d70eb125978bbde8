#include "domain/services/app_usage_identity.h"

#include "core/desktop/browser_processes.h"
#include "core/desktop/resolved_app_name.h"
#include "core/desktop/site_identity.h"

ResolvedUsageIdentity resolveUsageIdentity(const std::optional<QString> &displayName, const QString &processName,
                                           const std::optional<QString> &url)
{
    const bool browser = isBrowserProcess(processName);
    if (browser && url) {
        if (const std::optional<QString> host = hostnameFromUrl(*url)) {
            return {QStringLiteral("website"), *host, *host};
        }
    }
    return {browser ? QStringLiteral("website") : QStringLiteral("app"), processName,
            resolveAppDisplayName(displayName, processName)};
}
