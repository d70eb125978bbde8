#include "infrastructure/platform/auto_start_factory.h"

#include <QCoreApplication>

#if defined(Q_OS_WIN)
#include "infrastructure/windows/windows_auto_start.h"
#else
#include "infrastructure/linux/xdg_auto_start.h"
#endif

namespace AutoStartFactory {

std::unique_ptr<AutoStartService> createFor()
{
#if defined(Q_OS_WIN)
    return std::make_unique<WindowsAutoStart>(QCoreApplication::applicationFilePath());
#else
    return std::make_unique<XdgAutoStart>(QCoreApplication::applicationFilePath());
#endif
}

} // namespace AutoStartFactory
