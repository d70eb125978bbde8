#include "infrastructure/windows/windows_system_idle_datasource.h"

#include "infrastructure/windows/win32/input_hooks.h"

QCoro::Task<double> WindowsSystemIdleDataSource::getIdleSeconds()
{
    co_return win32::InputHooks::idleSeconds();
}
