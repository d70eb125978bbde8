#pragma once

#include <QString>

#include <optional>

// What the user is working in: the foreground window as one reading of the desktop.
struct ForegroundWindowInfo {
    // File name of the process's executable; "unknown.exe" when it cannot be read.
    QString processName;
    // Empty when the window has no title.
    QString windowTitle;
    // The application's own name for itself, when it declares one.
    std::optional<QString> displayName;
    // The address a browser window shows; none for other programs or when unreadable.
    std::optional<QString> url;

    bool operator==(const ForegroundWindowInfo &) const = default;
};

// The process name used when the foreground process cannot be identified.
inline QString unknownProcessName()
{
    return QStringLiteral("unknown.exe");
}
