#include "core/network/desktop_network_image.h"

#include "core/network/desktop_http_client.h"
#include "core/utils/app_exception.h"

#include <QScopeGuard>

QCoro::Task<QByteArray> DesktopNetworkImage::loadBytes(TimerFactory &timers) const
{
    const QString url = _url;
    const std::unique_ptr<HttpClient> chain = createDesktopHttpClient(timers);
    const auto closeChain = qScopeGuard([&chain] { chain->close(); });

    HttpRequest request{"GET", QUrl(url), {}, {}, {}};
    const HttpResponse response = co_await chain->send(std::move(request));
    if (response.statusCode != 200) {
        throw AppException(QStringLiteral("Image request failed (%1): %2").arg(response.statusCode).arg(url));
    }
    if (response.body.isEmpty()) {
        throw AppException(QStringLiteral("Image request returned no bytes: ") + url);
    }
    co_return response.body;
}
