#include "core/desktop/resolved_app_name.h"

#include "core/desktop/app_display_name.h"

QString resolveAppDisplayName(const std::optional<QString> &displayName, const QString &processName)
{
    if (displayName) {
        const QString trimmed = displayName->trimmed();
        if (!trimmed.isEmpty()) {
            return trimmed;
        }
    }
    return appDisplayNameFrom(processName);
}
