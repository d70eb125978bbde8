#include "data/repositories/remote_activity_repository_impl.h"

#include "data/datasources/remote/desktop_tracking_api_client.h"

QCoro::Task<DesktopActivitySummary> RemoteActivityRepositoryImpl::fetchActivity()
{
    return _client.fetchActivity();
}

QCoro::Task<AppUsagePage> RemoteActivityRepositoryImpl::fetchApps(int page, int perPage, AppUsageFilter filter)
{
    return _client.fetchApps(page, perPage, filter);
}

QCoro::Task<QList<TimelineSlot>> RemoteActivityRepositoryImpl::fetchTimeline()
{
    return _client.fetchTimeline();
}

QCoro::Task<QList<SessionStateEntity>> RemoteActivityRepositoryImpl::fetchSessionStates()
{
    return _client.fetchSessionStates();
}
