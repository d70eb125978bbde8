#pragma once

#include "core/network/http_message.h"

class NetworkStatusReporter;
class TimerFactory;

// Repeats an ordinary request whose connection failed (socket or TLS) up to twice, 500 ms and
// 1500 ms apart, and keeps the process's reachability up to date. Multipart uploads stream
// their files and are sent once.
class RetryHttpClient final : public HttpClient {
public:
    RetryHttpClient(std::unique_ptr<HttpClient> inner, TimerFactory &timers, NetworkStatusReporter &status);

    QCoro::Task<HttpResponse> send(HttpRequest request) override;
    void close() override;

private:
    std::unique_ptr<HttpClient> _inner;
    TimerFactory &_timers;
    NetworkStatusReporter &_status;
};
