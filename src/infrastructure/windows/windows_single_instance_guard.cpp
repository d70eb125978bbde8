#include "infrastructure/windows/windows_single_instance_guard.h"

#include "core/utils/log_channels.h"
#include "infrastructure/windows/win32/own_window.h"

QCoro::Task<bool> WindowsSingleInstanceGuard::tryAcquire()
{
    const auto acquired = _mutex.tryAcquire();
    qCInfo(logSingleInstanceGuard).noquote()
        << QStringLiteral("single-instance: alreadyRunning=%1 handle=%2")
               .arg(acquired.alreadyRunning ? QStringLiteral("true") : QStringLiteral("false"))
               .arg(quintptr(acquired.handle));
    co_return !acquired.alreadyRunning;
}

QCoro::Task<> WindowsSingleInstanceGuard::focusExistingInstance()
{
    win32::focusExistingInstance(win32::currentExecutablePath(), win32::kMainWindowTitle);
    co_return;
}

void WindowsSingleInstanceGuard::release()
{
    _mutex.release();
}
