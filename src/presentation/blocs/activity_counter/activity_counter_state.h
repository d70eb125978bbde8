#pragma once

#include <QtGlobal>

// The day's activity counted live while the user works.
struct ActivityCounterState {
    qint64 activeSeconds = 0;
    qint64 idleSeconds = 0;
    qint64 meetingSeconds = 0;
    qint64 keyboardEvents = 0;
    qint64 mouseEvents = 0;
    bool isShiftActive = false;

    // Whether the live figures are worth showing instead of the server's.
    bool hasData() const { return isShiftActive || activeSeconds + idleSeconds > 0; }

    bool operator==(const ActivityCounterState &) const = default;
};
