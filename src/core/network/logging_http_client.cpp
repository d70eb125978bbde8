#include "core/network/logging_http_client.h"

LoggingHttpClient::LoggingHttpClient(std::unique_ptr<HttpClient> inner)
    : _inner(std::move(inner))
{
}

QCoro::Task<HttpResponse> LoggingHttpClient::send(HttpRequest request)
{
    co_return co_await _inner->send(std::move(request));
}

void LoggingHttpClient::close()
{
    _inner->close();
}
