#include "core/network/desktop_http_client.h"

#include "core/network/network_error.h"
#include "core/network/network_status_reporter.h"
#include "core/network/retry_http_client.h"
#include "core/network/system_proxy_resolver.h"
#include "core/time/timer_factory.h"

#include <QCoro/QCoroNetworkReply>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QPointer>
#include <QSslError>

namespace {

const QString kDirectRoute = QStringLiteral("DIRECT");

// "PROXY a:1; PROXY b:2; DIRECT" to the routes in the order they are tried.
QStringList routesOf(const QString &directive)
{
    QStringList routes;
    for (const QString &part : directive.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString entry = part.trimmed();
        if (entry.compare(kDirectRoute, Qt::CaseInsensitive) == 0) {
            routes.append(kDirectRoute);
        } else if (entry.startsWith(QLatin1String("PROXY "), Qt::CaseInsensitive)) {
            routes.append(entry.mid(6).trimmed());
        }
    }
    if (routes.isEmpty()) {
        routes.append(kDirectRoute);
    }
    return routes;
}

QNetworkProxy proxyOf(const QString &route)
{
    if (route == kDirectRoute) {
        return QNetworkProxy(QNetworkProxy::NoProxy);
    }
    const qsizetype colon = route.lastIndexOf(QLatin1Char(':'));
    return QNetworkProxy(QNetworkProxy::HttpProxy, route.left(colon),
                         static_cast<quint16>(route.mid(colon + 1).toUInt()));
}

QNetworkRequest networkRequestFor(const HttpRequest &request)
{
    QNetworkRequest networkRequest(request.url);
    for (const auto &[name, value] : request.headers) {
        networkRequest.setRawHeader(name, value);
    }
    // Qt decodes a compressed body that was cut short without complaint and drops its announced
    // length, so a truncated reply would pass as whole. Plain bodies keep the length check sound.
    if (!networkRequest.hasRawHeader("Accept-Encoding")) {
        networkRequest.setRawHeader("Accept-Encoding", "identity");
    }
    networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                                QNetworkRequest::NoLessSafeRedirectPolicy);
    networkRequest.setMaximumRedirectsAllowed(5);
    return networkRequest;
}

// What the reply went through, gathered from its signals.
struct ReplyWatch {
    bool connected = false;
    bool timedOut = false;
    bool tooLarge = false;
    bool certificateRejected = false;
};

HttpResponse responseOf(QNetworkReply &reply)
{
    HttpResponse response;
    response.statusCode = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    for (const auto &[name, value] : reply.rawHeaderPairs()) {
        response.headers.append({name, value});
    }
    response.body = reply.readAll();
    return response;
}

// Statuses of 4xx and 5xx arrive as "errors" of these groups; they are answers all the same.
bool isHttpStatusError(QNetworkReply::NetworkError error)
{
    const int code = static_cast<int>(error);
    return error == QNetworkReply::NoError || (code >= 201 && code <= 299) || (code >= 401 && code <= 499);
}

} // namespace

DesktopHttpClient::DesktopHttpClient(TimerFactory &timers, ProxyDirectiveFunction proxyDirectiveFor)
    : _timers(timers)
    , _proxyDirectiveFor(std::move(proxyDirectiveFor))
{
}

DesktopHttpClient::~DesktopHttpClient() = default;

QCoro::Task<HttpResponse> DesktopHttpClient::send(HttpRequest request)
{
    const QStringList routes = routesOf(_proxyDirectiveFor(request.url));
    for (qsizetype index = 0;; ++index) {
        try {
            co_return co_await sendThrough(routes.at(index), request);
        } catch (const NetworkFailure &failure) {
            // A proxy that cannot be reached gives way to the next route; any other answer stands.
            const bool nextRouteLeft = index + 1 < routes.size();
            if (!nextRouteLeft || failure.kind() != NetworkFailureKind::socket) {
                throw;
            }
        }
    }
}

void DesktopHttpClient::close()
{
    _managers.clear();
}

QNetworkAccessManager &DesktopHttpClient::managerFor(const QString &route)
{
    auto &manager = _managers[route];
    if (!manager) {
        manager = std::make_unique<QNetworkAccessManager>();
        manager->setProxy(proxyOf(route));
    }
    return *manager;
}

QCoro::Task<HttpResponse> DesktopHttpClient::sendThrough(const QString &route, const HttpRequest &request)
{
    QNetworkAccessManager &manager = managerFor(route);
    const QNetworkRequest networkRequest = networkRequestFor(request);

    QNetworkReply *sent = nullptr;
    if (request.isMultipart()) {
        std::unique_ptr<QHttpMultiPart> body = request.multipartBody();
        sent = manager.sendCustomRequest(networkRequest, request.method, body.get());
        body.release()->setParent(sent);
    } else {
        sent = manager.sendCustomRequest(networkRequest, request.method, request.body);
    }
    // The reply may outlive this coroutine's interest (close() drops the manager that owns it).
    QPointer<QNetworkReply> reply(sent);
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> cleanup(sent, [](QNetworkReply *r) {
        if (r) {
            r->deleteLater();
        }
    });

    auto watch = std::make_shared<ReplyWatch>();
    auto connectTimer = _timers.startOneShot(kConnectTimeout, [watch, reply] {
        if (reply && !watch->connected) {
            watch->timedOut = true;
            reply->abort();
        }
    });
    const auto markConnected = [watch] { watch->connected = true; };
    QObject::connect(sent, &QNetworkReply::encrypted, sent, markConnected);
    QObject::connect(sent, &QNetworkReply::requestSent, sent, markConnected);
    QObject::connect(sent, &QNetworkReply::metaDataChanged, sent, markConnected);
    QObject::connect(sent, &QNetworkReply::uploadProgress, sent, [watch](qint64 bytesSent, qint64) {
        if (bytesSent > 0) {
            watch->connected = true;
        }
    });
    QObject::connect(sent, &QNetworkReply::downloadProgress, sent, [watch, sent](qint64 received, qint64) {
        watch->connected = true;
        if (received > kMaxResponseBytes) {
            watch->tooLarge = true;
            sent->abort();
        }
    });
    QObject::connect(sent, &QNetworkReply::sslErrors, sent, [watch](const QList<QSslError> &errors) {
        watch->certificateRejected = !errors.isEmpty();
    });

    co_await qCoro(sent).waitForFinished();
    connectTimer.reset();

    if (!reply) {
        throw NetworkFailure(NetworkFailureKind::otherIo,
                             QStringLiteral("Request cancelled: ") + request.url.toDisplayString());
    }
    if (watch->timedOut) {
        throw NetworkFailure(NetworkFailureKind::socket,
                             QStringLiteral("Connection timed out after %1 seconds: %2")
                                 .arg(kConnectTimeout.count())
                                 .arg(request.url.toDisplayString()));
    }
    if (watch->tooLarge) {
        throw NetworkFailure(NetworkFailureKind::otherIo,
                             QStringLiteral("Response larger than %1 bytes: %2")
                                 .arg(kMaxResponseBytes)
                                 .arg(request.url.toDisplayString()));
    }
    const bool statusReceived = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    if (statusReceived && isHttpStatusError(reply->error())) {
        HttpResponse response = responseOf(*reply);
        // Qt reports a body cut short by a closed connection as a complete reply.
        const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
        if (announced.isValid() && response.body.size() < announced.toLongLong()) {
            throw NetworkFailure(NetworkFailureKind::httpClient,
                                 QStringLiteral("Connection closed before the full response was received: ")
                                     + request.url.toDisplayString());
        }
        co_return response;
    }
    const auto kind = classifyReplyFailure(reply->error(), statusReceived, watch->certificateRejected);
    throw NetworkFailure(kind, reply->errorString());
}

std::unique_ptr<HttpClient> createDesktopHttpClient(TimerFactory &timers)
{
    auto platform = std::make_unique<DesktopHttpClient>(
        timers, [](const QUrl &url) { return SystemProxyResolver::proxyDirectiveFor(url); });
    return std::make_unique<RetryHttpClient>(std::move(platform), timers, NetworkStatusReporter::instance());
}
