#pragma once

#include "core/utils/cubit.h"

#include <QCoro/QCoroTask>

class ConnectivityService;
class NetworkStatusReporter;

enum class ConnectionStatus { online, offline };

struct ConnectivityState {
    ConnectionStatus status = ConnectionStatus::online;

    bool operator==(const ConnectivityState &) const = default;
};

// Online exactly while a network interface is up and the server answered the last exchange.
class ConnectivityCubit final : public Cubit<ConnectivityState> {
public:
    ConnectivityCubit(ConnectivityService &connectivity, NetworkStatusReporter &reporter, QObject *parent = nullptr);

    void close() override;

private:
    QCoro::Task<> seedInterface();
    void onInterface(bool up);
    void onReachable(bool reachable);
    void recompute();

    ConnectivityService &_connectivity;
    bool _interfaceUp = true;
    bool _serverReachable;
    QMetaObject::Connection _interfaceSubscription;
    QMetaObject::Connection _reachableSubscription;
};
