#include "infrastructure/windows/windows_auto_start.h"

#include "infrastructure/windows/win32/auto_start.h"
#include "infrastructure/windows/win32_text.h"

#include <QDir>

WindowsAutoStart::WindowsAutoStart(QString executablePath)
    : _executablePath(QDir::toNativeSeparators(std::move(executablePath)))
{
}

QCoro::Task<bool> WindowsAutoStart::isSupported()
{
    co_return true;
}

void WindowsAutoStart::enable()
{
    win32::enableRunEntry(win32::runCommandFor(toWide(_executablePath)));
}

void WindowsAutoStart::disable()
{
    win32::disableRunEntry();
}
