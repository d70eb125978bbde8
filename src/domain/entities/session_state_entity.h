#pragma once

#include "domain/entities/session_event_type.h"

#include <QDateTime>
#include <QString>

#include <optional>

// A session state as the server recorded it.
struct SessionStateEntity {
    qint64 id = 0;
    std::optional<SessionEventType> type; // none for a state this tracker does not know
    std::optional<QDateTime> occurredAt;
    std::optional<qint64> sessionId;
    QString workDate;
    QString rawState;

    bool operator==(const SessionStateEntity &) const = default;
};
