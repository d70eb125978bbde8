#pragma once

#include <QString>

// A transition of the tracking session; stored by value name in "session_events".
enum class SessionEventType {
    sessionStarted,
    sessionStopped,
    approachingIdle,
    idleStarted,
    idleEnded,
    breakStarted,
    breakResumed,
    clockOut,
};

// The value name, for example "breakStarted".
QString sessionEventTypeName(SessionEventType type);
