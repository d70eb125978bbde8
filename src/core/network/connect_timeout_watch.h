#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QNetworkReply;
class Timer;
class TimerFactory;

// The limit on opening a connection, kept per connection pool. Qt opens a pool's
// connections before it knows which request each will carry and tells only one of the waiting
// replies that an attempt began, so no single reply can time its own connection. The limit
// therefore runs from the first attempt to open a connection while requests wait for one,
// and ends as soon as any waiting request goes out on the wire (the pool has a working
// connection) or none waits any more. When it passes first, every request of the pool still
// waiting for a connection is aborted. A request that went out is never cut, however slow
// the answer; one queued behind busy open connections is not waiting for a connection attempt.
class ConnectTimeoutWatch final : public QObject {
public:
    ConnectTimeoutWatch(TimerFactory &timers, std::chrono::milliseconds limit);
    ~ConnectTimeoutWatch() override;

    // Follows `reply`, sent through the pool `pool`, until it goes out on the wire or ends.
    // `timingOut` is called just before the reply is aborted for want of a connection.
    void follow(QNetworkReply *reply, const QString &pool, std::function<void()> timingOut);

private:
    struct Waiting {
        QPointer<QNetworkReply> reply;
        std::function<void()> timingOut;
    };
    struct Pool {
        std::unique_ptr<Timer> limit;
        std::vector<Waiting> waiting;
    };

    void attemptStarted(const QString &pool);
    void wentOut(const QString &pool, const QNetworkReply *reply);
    void forget(const QString &pool, const QNetworkReply *reply);
    void expire(const QString &pool);

    TimerFactory &_timers;
    std::chrono::milliseconds _limit;
    std::map<QString, Pool> _pools;
};
