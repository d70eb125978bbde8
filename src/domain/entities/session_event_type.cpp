#include "domain/entities/session_event_type.h"

QString sessionEventTypeName(SessionEventType type)
{
    switch (type) {
    case SessionEventType::sessionStarted:
        return QStringLiteral("sessionStarted");
    case SessionEventType::sessionStopped:
        return QStringLiteral("sessionStopped");
    case SessionEventType::approachingIdle:
        return QStringLiteral("approachingIdle");
    case SessionEventType::idleStarted:
        return QStringLiteral("idleStarted");
    case SessionEventType::idleEnded:
        return QStringLiteral("idleEnded");
    case SessionEventType::breakStarted:
        return QStringLiteral("breakStarted");
    case SessionEventType::breakResumed:
        return QStringLiteral("breakResumed");
    case SessionEventType::clockOut:
        return QStringLiteral("clockOut");
    }
    Q_UNREACHABLE();
    return {};
}
