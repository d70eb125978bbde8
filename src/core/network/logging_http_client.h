#pragma once

#include "core/network/http_message.h"

// The client object the API clients hold: the outermost layer of every request chain.
class LoggingHttpClient final : public HttpClient {
public:
    explicit LoggingHttpClient(std::unique_ptr<HttpClient> inner);

    QCoro::Task<HttpResponse> send(HttpRequest request) override;
    void close() override;

private:
    std::unique_ptr<HttpClient> _inner;
};
