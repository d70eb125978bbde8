#pragma once

#include <QString>

// A readable application name made from its executable or bundle name: "chrome.exe" reads
// "Chrome", "com.google.Chrome.app" reads "Chrome"; "Unknown" for a blank name.
QString appDisplayNameFrom(const QString &processName);
