#pragma once

#include "domain/repositories/remote_activity_repository.h"

class DesktopTrackingApiClient;

class RemoteActivityRepositoryImpl final : public RemoteActivityRepository {
public:
    explicit RemoteActivityRepositoryImpl(DesktopTrackingApiClient &client)
        : _client(client)
    {
    }

    QCoro::Task<DesktopActivitySummary> fetchActivity() override;
    QCoro::Task<AppUsagePage> fetchApps(int page, int perPage, AppUsageFilter filter) override;
    QCoro::Task<QList<TimelineSlot>> fetchTimeline() override;
    QCoro::Task<QList<SessionStateEntity>> fetchSessionStates() override;

private:
    DesktopTrackingApiClient &_client;
};
