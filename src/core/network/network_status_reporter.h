#pragma once

#include <QObject>

// The last observed reachability of the server, shared by the whole process. Every exchange
// of the HTTP stack updates it; listeners hear each change once, after the fact.
class NetworkStatusReporter : public QObject {
    Q_OBJECT

public:
    static NetworkStatusReporter &instance();

    bool isReachable() const { return _reachable; }
    void reportReachable() { set(true); }
    void reportUnreachable() { set(false); }

Q_SIGNALS:
    // Queued: delivered from the event loop, in the order of the changes.
    void reachableChanged(bool reachable);

private:
    NetworkStatusReporter() = default;
    void set(bool reachable);

    bool _reachable = true;
};
