#include "infrastructure/platform/auto_start_factory.h"

#include <QCoreApplication>

#if defined(Q_OS_WIN)
#error "The Windows start-at-login entry is not part of this build yet."
#else
#include "infrastructure/linux/xdg_auto_start.h"
#endif

namespace AutoStartFactory {

std::unique_ptr<AutoStartService> createFor()
{
    return std::make_unique<XdgAutoStart>(QCoreApplication::applicationFilePath());
}

} // namespace AutoStartFactory
