#pragma once

#include "domain/entities/desktop_activity_summary.h"
#include "domain/entities/session_state_entity.h"
#include "domain/entities/timeline_slot.h"

#include <QList>
#include <QString>

#include <optional>

enum class ActivityStatus { initial, loading, loaded, failure };

// Today's activity: the server's view of the day, and the running local figures
// beside it.
struct ActivityState {
    ActivityStatus status = ActivityStatus::initial;
    ActivityStatus timelineStatus = ActivityStatus::initial;
    std::optional<DesktopActivitySummary> summary;
    QList<TimelineSlot> timeline;
    QList<SessionStateEntity> sessionStates; // newest first
    std::optional<QString> error;
    bool isConnectivityError = false;
    bool isLiveTracking = false;
    bool hasTrackingSession = false;
    qint64 localActiveSeconds = 0;
    qint64 localIdleSeconds = 0;
    qint64 localKeyboardEvents = 0;
    qint64 localMouseEvents = 0;

    bool operator==(const ActivityState &) const = default;
};
