#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QString>

#include <optional>

enum class SessionStatus { running, paused };

// The session being tracked: one task, timed in chunks between its pauses.
struct TrackingSession {
    QString timeLogId; // the chunk opened by the last start or resume
    QString taskId;
    SessionStatus status = SessionStatus::running;
    QDateTime startedAt; // start of that chunk

    TrackingSession copyWith(QString newTimeLogId, SessionStatus newStatus, QDateTime newStartedAt) const
    {
        return {std::move(newTimeLogId), taskId, newStatus, std::move(newStartedAt)};
    }
    TrackingSession withStatus(SessionStatus newStatus) const { return copyWith(timeLogId, newStatus, startedAt); }

    bool isRunning() const { return status == SessionStatus::running; }
    bool isPaused() const { return status == SessionStatus::paused; }

    bool operator==(const TrackingSession &) const = default;
};

Q_DECLARE_METATYPE(std::optional<TrackingSession>)
