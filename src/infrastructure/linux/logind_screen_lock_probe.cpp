#include "infrastructure/linux/logind_screen_lock_probe.h"

#include <QCoro/QCoroDBusPendingCall>
#include <QDBusMessage>
#include <QDBusPendingReply>
#include <QDBusVariant>

LogindScreenLockProbe::LogindScreenLockProbe(QDBusConnection bus, std::chrono::milliseconds answerLimit)
    : _bus(std::move(bus))
    , _answerLimit(answerLimit)
{
}

QCoro::Task<bool> LogindScreenLockProbe::isLocked()
{
    if (!_bus.isConnected()) {
        co_return false;
    }
    // "auto" is logind's name for the session of the calling process (or its user's display).
    QDBusMessage request = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1/session/auto"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    request << QStringLiteral("org.freedesktop.login1.Session") << QStringLiteral("LockedHint");
    const QDBusPendingReply<QDBusVariant> reply =
        co_await _bus.asyncCall(request, int(_answerLimit.count()));
    if (!reply.isValid()) {
        co_return false;
    }
    const QVariant value = reply.value().variant();
    co_return value.typeId() == QMetaType::Bool && value.toBool();
}
