#include "app/process_exit.h"

#include "core/database/database_manager.h"
#include "core/desktop/single_instance_guard.h"
#include "core/utils/app_exception.h"
#include "core/utils/deadline.h"
#include "core/utils/log_channels.h"
#include "domain/services/activity_batch_orchestrator.h"

namespace {

using namespace std::chrono_literals;

constexpr std::chrono::milliseconds kReportPoll = 100ms;

// A report already under way would absorb a new one and could still be queueing its batch when
// the database closes: it is let finish, then what came after it is reported.
QCoro::Task<> reportAfterTheRunningOne(ActivityBatchOrchestrator &batches, TimerFactory &timers)
{
    while (batches.isReporting()) {
        co_await timers.delay(kReportPoll);
    }
    co_await batches.report();
}

} // namespace

ProcessExit::ProcessExit(std::function<void(int)> endEventLoop)
    : _endEventLoop(std::move(endEventLoop))
{
}

QCoro::Task<> ProcessExit::leave(ProcessParts parts, int exitCode)
{
    if (_leaving) {
        co_return;
    }
    _leaving = true;
    if (parts.batches && parts.timers) {
        try {
            QCoro::Task<> report = reportAfterTheRunningOne(*parts.batches, *parts.timers);
            const AppException late(QStringLiteral("it took longer than %1 seconds").arg(kReportLimit.count()));
            co_await awaitWithin(std::move(report), *parts.timers, kReportLimit, late);
        } catch (...) {
            qCWarning(logActivity).noquote() << QStringLiteral("activity report on leaving skipped: ")
                    + describeError(std::current_exception());
        }
    }
    if (parts.database) {
        try {
            co_await parts.database->close();
        } catch (...) {
            qCWarning(logStartup).noquote()
                << QStringLiteral("closing the database failed: ") + describeError(std::current_exception());
        }
    }
    if (parts.guard) {
        parts.guard->release();
    }
    _endEventLoop(exitCode);
}
