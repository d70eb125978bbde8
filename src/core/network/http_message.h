#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QUrl>

#include <functional>
#include <memory>
#include <utility>

class QHttpMultiPart;

using HttpHeaders = QList<std::pair<QByteArray, QByteArray>>;

struct HttpRequest {
    QByteArray method;
    QUrl url;
    HttpHeaders headers; // sent in this order
    QByteArray body;
    // Set for a multipart upload: makes a fresh body for each send, since it streams files.
    std::function<std::unique_ptr<QHttpMultiPart>()> multipartBody;

    // Only ordinary requests (a complete body in memory) may be sent again.
    bool isMultipart() const { return static_cast<bool>(multipartBody); }
};

struct HttpResponse {
    int statusCode = 0;
    HttpHeaders headers;
    QByteArray body;
};

// One request at a time from the caller's view; several may be in flight.
class HttpClient {
public:
    virtual ~HttpClient() = default;
    // A response for every status the server answers with; NetworkFailure when none came.
    virtual QCoro::Task<HttpResponse> send(HttpRequest request) = 0;
    // Drops pooled connections; requests still in flight are aborted.
    virtual void close() = 0;
};
