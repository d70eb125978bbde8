#include "data/repositories/remote_screenshot_repository_impl.h"

#include "data/datasources/remote/desktop_tracking_api_client.h"

QCoro::Task<RemoteScreenshotPage> RemoteScreenshotRepositoryImpl::getScreenshots(int page, int perPage)
{
    return _client.fetchScreenshots(page, perPage);
}
