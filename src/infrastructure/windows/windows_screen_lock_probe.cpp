#include "infrastructure/windows/windows_screen_lock_probe.h"

#include "infrastructure/windows/win32/lock_probe.h"

QCoro::Task<bool> WindowsScreenLockProbe::isLocked()
{
    co_return win32::isSessionLocked();
}
