#pragma once

#include <QString>

// A readable application name made from its executable or bundle name: "chrome.exe" reads
// "Chrome", "com.google.Chrome.app" reads "Chrome", and on Linux "python3.11" reads "Python";
// "Unknown" for a blank name.
QString appDisplayNameFrom(const QString &processName);
