#include "core/network/connectivity_service.h"

#include <QNetworkInformation>

ConnectivityService::ConnectivityService()
{
    _backendLoaded = QNetworkInformation::loadDefaultBackend()
        || QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    if (!_backendLoaded) {
        return;
    }
    QNetworkInformation *information = QNetworkInformation::instance();
    _lastPublished = currentConnections();
    connect(information, &QNetworkInformation::reachabilityChanged, this, &ConnectivityService::publishCurrent);
    connect(information, &QNetworkInformation::transportMediumChanged, this, &ConnectivityService::publishCurrent);
}

QCoro::Task<bool> ConnectivityService::hasInterface() const
{
    co_return !_backendLoaded || isOnline(currentConnections());
}

QList<ConnectionType> ConnectivityService::currentConnections() const
{
    if (!_backendLoaded) {
        return {ConnectionType::other};
    }
    const QNetworkInformation *information = QNetworkInformation::instance();
    switch (information->reachability()) {
    case QNetworkInformation::Reachability::Disconnected:
        return {ConnectionType::none};
    case QNetworkInformation::Reachability::Unknown:
        if (information->transportMedium() == QNetworkInformation::TransportMedium::Unknown) {
            return {ConnectionType::other};
        }
        break;
    default:
        break;
    }
    switch (information->transportMedium()) {
    case QNetworkInformation::TransportMedium::WiFi:
        return {ConnectionType::wifi};
    case QNetworkInformation::TransportMedium::Ethernet:
        return {ConnectionType::ethernet};
    case QNetworkInformation::TransportMedium::Cellular:
        return {ConnectionType::mobile};
    case QNetworkInformation::TransportMedium::Bluetooth:
        return {ConnectionType::bluetooth};
    default:
        return {ConnectionType::other};
    }
}

bool ConnectivityService::isOnline(const QList<ConnectionType> &connections)
{
    return std::any_of(connections.cbegin(), connections.cend(),
                       [](ConnectionType type) { return type != ConnectionType::none; });
}

void ConnectivityService::publishCurrent()
{
    const QList<ConnectionType> connections = currentConnections();
    if (connections == _lastPublished) {
        return;
    }
    _lastPublished = connections;
    Q_EMIT connectionsChanged(connections);
    Q_EMIT interfaceChanged(isOnline(connections));
}
