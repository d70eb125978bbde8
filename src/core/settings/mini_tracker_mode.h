#pragma once

#include <QString>

// Whether the floating mini tracker shows.
enum class MiniTrackerMode { hidden, visible };

QString miniTrackerModeName(MiniTrackerMode mode);
// "hidden" is hidden; any other text, and none, is visible.
MiniTrackerMode miniTrackerModeFrom(const QString &name);
