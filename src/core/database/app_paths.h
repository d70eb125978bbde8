#pragma once

#include <QString>

// Where the tracker keeps its files, computed once at start-up.
struct AppPaths {
    QString rootDir;        // the per-user data folder joined with "DozazurEvidezu"
    QString legacyDbPath;   // the single database of older installations
    QString screenshotsDir;

    // From the platform's per-user data folder (the XDG data home on Linux).
    static AppPaths resolve();
    // Under a given root folder; used by resolve and by tests.
    static AppPaths underRoot(const QString &rootDir);

    bool operator==(const AppPaths &) const = default;
};
