#pragma once

#include "core/network/connect_timeout_watch.h"
#include "core/network/http_message.h"

#include <QString>

#include <chrono>
#include <functional>
#include <map>

class QNetworkAccessManager;
class TimerFactory;

// The platform HTTP client: Qt's network access with a proxy chosen per request, a limit on
// the time to open a connection (a slow answer on an open connection is never cut),
// redirects followed up to five times, no cookies kept, and every failure sorted into a
// NetworkFailure kind. Any answer that carries a status is a response.
class DesktopHttpClient final : public HttpClient {
public:
    using ProxyDirectiveFunction = std::function<QString(const QUrl &)>;

    static constexpr std::chrono::seconds kConnectTimeout{20};
    static constexpr int kMaxRedirects = 5;
    // Far above any reply of the API; protects memory from a runaway server.
    static constexpr qint64 kMaxResponseBytes = 64 * 1024 * 1024;

    DesktopHttpClient(TimerFactory &timers, ProxyDirectiveFunction proxyDirectiveFor);
    // Ends the requests still in flight, as close() does.
    ~DesktopHttpClient() override;

    QCoro::Task<HttpResponse> send(HttpRequest request) override;
    void close() override;

private:
    QCoro::Task<HttpResponse> sendOnce(HttpRequest request);
    QCoro::Task<HttpResponse> sendThrough(QString route, HttpRequest request);
    QNetworkAccessManager &managerFor(const QString &route);

    ProxyDirectiveFunction _proxyDirectiveFor;
    ConnectTimeoutWatch _connectTimeouts;
    // One connection pool per route ("DIRECT" or "host:port").
    std::map<QString, std::unique_ptr<QNetworkAccessManager>> _managers;
};

// A fresh chain (platform client inside the retry layer) for one API client or one image load.
std::unique_ptr<HttpClient> createDesktopHttpClient(TimerFactory &timers);
