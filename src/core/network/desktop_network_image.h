#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QHashFunctions>
#include <QString>

class TimerFactory;

// A picture on the server (the user's avatar), fetched through a client chain of its own for
// each load. Two images are the same when their URLs are. The bytes are turned into pixels by
// the presentation layer, which owns image decoding.
class DesktopNetworkImage {
public:
    explicit DesktopNetworkImage(QString url)
        : _url(std::move(url))
    {
    }

    const QString &url() const { return _url; }

    // The image's bytes. Raises AppException "Image request failed (<status>): <url>" or
    // "Image request returned no bytes: <url>", or the network failure; the chain is closed
    // in every case.
    QCoro::Task<QByteArray> loadBytes(TimerFactory &timers) const;

    bool operator==(const DesktopNetworkImage &) const = default;

private:
    QString _url;
};

inline size_t qHash(const DesktopNetworkImage &image, size_t seed = 0)
{
    return qHash(image.url(), seed);
}
