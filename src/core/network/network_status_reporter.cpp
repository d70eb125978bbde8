#include "core/network/network_status_reporter.h"

NetworkStatusReporter &NetworkStatusReporter::instance()
{
    static NetworkStatusReporter reporter;
    return reporter;
}

void NetworkStatusReporter::set(bool reachable)
{
    if (reachable == _reachable) {
        return;
    }
    _reachable = reachable;
    QMetaObject::invokeMethod(
        this, [this, reachable] { Q_EMIT reachableChanged(reachable); }, Qt::QueuedConnection);
}
