#pragma once

#include "domain/repositories/remote_screenshot_repository.h"

class DesktopTrackingApiClient;

class RemoteScreenshotRepositoryImpl final : public RemoteScreenshotRepository {
public:
    explicit RemoteScreenshotRepositoryImpl(DesktopTrackingApiClient &client)
        : _client(client)
    {
    }

    QCoro::Task<RemoteScreenshotPage> getScreenshots(int page, int perPage) override;

private:
    DesktopTrackingApiClient &_client;
};
