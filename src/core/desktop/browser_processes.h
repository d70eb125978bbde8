#pragma once

#include <QString>

// Whether a process name belongs to a web browser. Compared trimmed and in lower case.
bool isBrowserProcess(const QString &processName);
