#pragma once

#include "data/datasources/platform/screen_lock_probe.h"

#include <QDBusConnection>

#include <chrono>

// Asks systemd-logind whether the user's session is locked (its LockedHint), on the system
// bus. No logind, no session, a slow or failing answer: all read as not locked.
class LogindScreenLockProbe final : public ScreenLockProbe {
public:
    explicit LogindScreenLockProbe(QDBusConnection bus = QDBusConnection::systemBus(),
                                   std::chrono::milliseconds answerLimit = std::chrono::seconds(2));

    QCoro::Task<bool> isLocked() override;

private:
    QDBusConnection _bus;
    std::chrono::milliseconds _answerLimit;
};
