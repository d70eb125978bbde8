#pragma once

#include "domain/entities/remote_screenshot_page.h"

#include <QCoro/QCoroTask>

// The screenshots the server holds for today.
class RemoteScreenshotRepository {
public:
    virtual ~RemoteScreenshotRepository() = default;

    virtual QCoro::Task<RemoteScreenshotPage> getScreenshots(int page, int perPage) = 0;
};
