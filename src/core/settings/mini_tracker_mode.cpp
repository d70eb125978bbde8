#include "core/settings/mini_tracker_mode.h"

QString miniTrackerModeName(MiniTrackerMode mode)
{
    return mode == MiniTrackerMode::hidden ? QStringLiteral("hidden") : QStringLiteral("visible");
}

MiniTrackerMode miniTrackerModeFrom(const QString &name)
{
    return name == QLatin1String("hidden") ? MiniTrackerMode::hidden : MiniTrackerMode::visible;
}
