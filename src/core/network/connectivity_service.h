#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>

enum class ConnectionType { none, wifi, ethernet, mobile, bluetooth, other };

// Whether the computer has a network interface that is up. Where the platform cannot tell
// (no backend), it counts as up, so a broken query never shows the program as offline.
class ConnectivityService : public QObject {
    Q_OBJECT

public:
    ConnectivityService();

    QCoro::Task<bool> hasInterface() const;
    QList<ConnectionType> currentConnections() const;

    static bool isOnline(const QList<ConnectionType> &connections);

Q_SIGNALS:
    // The platform's changes, repeats dropped.
    void connectionsChanged(const QList<ConnectionType> &connections);
    // The same changes, through isOnline.
    void interfaceChanged(bool online);

private:
    void publishCurrent();

    bool _backendLoaded = false;
    QList<ConnectionType> _lastPublished;
};
