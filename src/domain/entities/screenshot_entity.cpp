#include "domain/entities/screenshot_entity.h"

QString screenshotUploadStatusName(ScreenshotUploadStatus status)
{
    switch (status) {
    case ScreenshotUploadStatus::pending:
        return QStringLiteral("pending");
    case ScreenshotUploadStatus::uploading:
        return QStringLiteral("uploading");
    case ScreenshotUploadStatus::uploaded:
        return QStringLiteral("uploaded");
    case ScreenshotUploadStatus::failed:
        return QStringLiteral("failed");
    }
    Q_UNREACHABLE();
    return {};
}

ScreenshotUploadStatus screenshotUploadStatusFrom(const std::optional<QString> &name)
{
    if (name == u"uploading") {
        return ScreenshotUploadStatus::uploading;
    }
    if (name == u"uploaded") {
        return ScreenshotUploadStatus::uploaded;
    }
    if (name == u"failed") {
        return ScreenshotUploadStatus::failed;
    }
    return ScreenshotUploadStatus::pending;
}
