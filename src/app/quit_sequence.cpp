#include "app/quit_sequence.h"

#include "app/process_values.h"
#include "core/di/injection.h"
#include "core/utils/app_exception.h"
#include "core/utils/log_channels.h"

#include <QCoreApplication>

QCoro::Task<> runQuitSequence()
{
    ServiceRegistry &registry = serviceRegistry();
    if (registry.hasDatabaseManager()) {
        try {
            co_await registry.databaseManager().close();
        } catch (...) {
            qCWarning(logStartup).noquote()
                << QStringLiteral("closing the database failed: ") + describeError(std::current_exception());
        }
    }
    if (processValues().singleInstanceGuard.exists()) {
        processValues().singleInstanceGuard.get().release();
    }
    QCoreApplication::exit(0);
}
