#pragma once

#include "core/network/http_message.h"

#include <QString>

#include <chrono>
#include <functional>
#include <map>

class QNetworkAccessManager;
class TimerFactory;

// The platform HTTP client: Qt's network access with a proxy chosen per request, a limit on
// the time to connect (a slow answer on an open connection is never cut), redirects followed
// up to five times, and every failure sorted into a NetworkFailure kind.
class DesktopHttpClient final : public HttpClient {
public:
    using ProxyDirectiveFunction = std::function<QString(const QUrl &)>;

    static constexpr std::chrono::seconds kConnectTimeout{20};
    // Far above any reply of the API; protects memory from a runaway server.
    static constexpr qint64 kMaxResponseBytes = 64 * 1024 * 1024;

    DesktopHttpClient(TimerFactory &timers, ProxyDirectiveFunction proxyDirectiveFor);
    ~DesktopHttpClient() override;

    QCoro::Task<HttpResponse> send(HttpRequest request) override;
    void close() override;

private:
    QCoro::Task<HttpResponse> sendThrough(const QString &route, const HttpRequest &request);
    QNetworkAccessManager &managerFor(const QString &route);

    TimerFactory &_timers;
    ProxyDirectiveFunction _proxyDirectiveFor;
    // One connection pool per route ("DIRECT" or "host:port").
    std::map<QString, std::unique_ptr<QNetworkAccessManager>> _managers;
};

// A fresh chain (platform client inside the retry layer) for one API client or one image load.
std::unique_ptr<HttpClient> createDesktopHttpClient(TimerFactory &timers);
