#pragma once

#include <QString>

// True when the process name (trimmed, compared in lower case) is a web browser: a Windows
// executable, an application bundle identifier or a plain application name.
bool isBrowserProcess(const QString &processName);
