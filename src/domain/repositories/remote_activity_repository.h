#pragma once

#include "domain/entities/app_usage_page.h"
#include "domain/entities/desktop_activity_summary.h"
#include "domain/entities/session_state_entity.h"
#include "domain/entities/timeline_slot.h"

#include <QCoro/QCoroTask>
#include <QList>

// The day's activity as the server recorded it.
class RemoteActivityRepository {
public:
    virtual ~RemoteActivityRepository() = default;

    virtual QCoro::Task<DesktopActivitySummary> fetchActivity() = 0;
    virtual QCoro::Task<AppUsagePage> fetchApps(int page, int perPage, AppUsageFilter filter) = 0;
    virtual QCoro::Task<QList<TimelineSlot>> fetchTimeline() = 0;
    virtual QCoro::Task<QList<SessionStateEntity>> fetchSessionStates() = 0;
};
