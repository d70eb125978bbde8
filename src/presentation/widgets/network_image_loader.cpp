#include "presentation/widgets/network_image_loader.h"

#include "core/utils/app_exception.h"
#include "core/utils/log_channels.h"

QCoro::Task<QImage> loadNetworkImage(DesktopNetworkImage image, TimerFactory &timers)
{
    std::exception_ptr failure;
    QImage decoded;
    try {
        const QByteArray bytes = co_await image.loadBytes(timers);
        decoded = QImage::fromData(bytes);
        if (decoded.isNull()) {
            throw AppException(QStringLiteral("Image could not be decoded: ") + image.url());
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        qCWarning(logHttp).noquote() << describeError(failure) + QStringLiteral("\nURL: ") + image.url();
        std::rethrow_exception(failure);
    }
    co_return decoded;
}
