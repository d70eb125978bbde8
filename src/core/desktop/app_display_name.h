#pragma once

#include <QString>

// A readable name made from an executable or bundle name: "chrome.exe" gives "Chrome",
// "com.google.Chrome.app" gives "Chrome", a blank name gives "Unknown".
QString appDisplayNameFrom(const QString &processName);
