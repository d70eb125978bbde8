#include "domain/services/session_state_buffer.h"

#include <algorithm>

std::optional<QString> SessionStateBuffer::wireStateOf(SessionEventType type)
{
    switch (type) {
    case SessionEventType::sessionStarted:
        return QStringLiteral("started");
    case SessionEventType::approachingIdle:
        return QStringLiteral("idle_soon");
    case SessionEventType::idleStarted:
        return QStringLiteral("idle_paused");
    case SessionEventType::idleEnded:
        return QStringLiteral("resumed");
    case SessionEventType::breakStarted:
        return QStringLiteral("break_started");
    case SessionEventType::breakResumed:
        return QStringLiteral("break_resumed");
    case SessionEventType::clockOut:
        return QStringLiteral("clock_out");
    case SessionEventType::sessionStopped:
        break;
    }
    return std::nullopt;
}

void SessionStateBuffer::add(SessionEventType type, const QDateTime &at)
{
    if (std::optional<QString> state = wireStateOf(type)) {
        _changes.append(SessionStateChange{std::move(*state), at});
    }
}

QList<SessionStateChange> SessionStateBuffer::drain()
{
    QList<SessionStateChange> drained = std::exchange(_changes, {});
    std::stable_sort(drained.begin(), drained.end(), [](const SessionStateChange &a, const SessionStateChange &b) {
        return a.occurredAt < b.occurredAt;
    });
    return drained;
}

void SessionStateBuffer::reset()
{
    _changes.clear();
}
