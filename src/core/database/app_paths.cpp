#include "core/database/app_paths.h"

#include <QDir>
#include <QStandardPaths>

AppPaths AppPaths::resolve()
{
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return underRoot(QDir::toNativeSeparators(dataHome + QStringLiteral("/DozazurEvidezu")));
}

AppPaths AppPaths::underRoot(const QString &rootDir)
{
    const auto join = [&rootDir](const char *name) {
        return QDir::toNativeSeparators(rootDir + QLatin1Char('/') + QLatin1String(name));
    };
    return AppPaths{rootDir, join("tracker.db"), join("screenshots")};
}
