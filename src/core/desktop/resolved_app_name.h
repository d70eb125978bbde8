#pragma once

#include <QString>

#include <optional>

// The name to show for an application: its declared display name when it has a non-blank
// one, otherwise a name made from the process name.
QString resolveAppDisplayName(const std::optional<QString> &displayName, const QString &processName);
