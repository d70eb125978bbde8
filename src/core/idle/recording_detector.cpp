#include "core/idle/recording_detector.h"

#include <algorithm>

QString RecordingDetector::executableNameFromPath(const QString &path)
{
    const qsizetype lastSeparator = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    return path.mid(lastSeparator + 1);
}

bool RecordingDetector::isRecording(const ScreenCaptureUsage &usage) const
{
    if (!usage.inUse) {
        return false;
    }
    if (usage.appNames.isEmpty()) {
        return true;
    }
    return std::any_of(usage.appNames.cbegin(), usage.appNames.cend(), [this](const QString &name) {
        return name.compare(_ownExecutableName, Qt::CaseInsensitive) != 0;
    });
}
