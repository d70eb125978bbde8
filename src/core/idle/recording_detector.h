#pragma once

#include "data/datasources/platform/device_usage.h"

#include <QString>

// Decides whether another application is capturing the screen. The tracker's own screenshots
// do not count.
class RecordingDetector {
public:
    // `ownExecutableName`: the file name of the running program.
    explicit RecordingDetector(QString ownExecutableName)
        : _ownExecutableName(std::move(ownExecutableName))
    {
    }

    // The last segment of a full path, split at "\" and "/".
    static QString executableNameFromPath(const QString &path);

    bool isRecording(const ScreenCaptureUsage &usage) const;

private:
    QString _ownExecutableName;
};
