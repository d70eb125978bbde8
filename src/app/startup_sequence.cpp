#include "app/startup_sequence.h"

#include "app/bring_to_front.h"
#include "app/process_values.h"
#include "app/quit_sequence.h"
#include "app/rudodarur_app.h"
#include "app/startup_failure_app.h"
#include "core/database/app_paths.h"
#include "core/network/system_proxy_resolver.h"
#include "core/di/injection.h"
#include "core/platform/platform_checker.h"
#include "core/utils/app_exception.h"
#include "core/utils/log_channels.h"
#include "core/utils/log_sink.h"
#include "infrastructure/platform/single_instance_guard_factory.h"
#include "presentation/widgets/image_cache.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QPixmapCache>

namespace {

constexpr int kStartupFailedExitCode = 1;

void limitImageCaches()
{
    ImageCache::shared().setLimits(ImageCache::kDefaultMaxBytes, ImageCache::kDefaultMaxImages);
    QPixmapCache::setCacheLimit(static_cast<int>(ImageCache::kDefaultMaxBytes / 1024));
}

// True when this process may go on; false when another instance runs and has been asked to
// show itself, in which case nothing at all has been created here.
QCoro::Task<bool> acquireSingleInstance()
{
    processValues().singleInstanceGuard.set(SingleInstanceGuardFactory::create());
    SingleInstanceGuard &guard = processValues().singleInstanceGuard.get();
    const bool acquired = co_await guard.tryAcquire();
    if (acquired) {
        co_return true;
    }
    co_await guard.focusExistingInstance();
    co_return false;
}

void showRootView()
{
    auto &values = processValues();
    values.rootView = std::make_unique<RudodarurApp>();
    RudodarurApp *root = values.rootView.get();
    values.singleInstanceGuard.get().setFocusRequestHandler([root] { bringToFront(*root); });
    root->show();
}

} // namespace

QCoro::Task<> bootstrap()
{
    PlatformChecker::ensureDesktopPlatformFor();
    limitImageCaches();

    const bool mayRun = co_await acquireSingleInstance();
    if (!mayRun) {
        QCoreApplication::exit(0);
        co_return;
    }
    // Only the instance that runs writes files, the log included.
    LogSink::attachFile(QDir(AppPaths::resolve().rootDir).filePath(QStringLiteral("logs")));

    // Locale data is built into Qt; the application speaks US English only.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    co_await SystemProxyResolver::init();

    co_await configureDependencies();
    co_await serviceRegistry().autoStartReconciler().reconcile();
    // So that a position is ready by the first clock-in; it never raises and is not awaited.
    serviceRegistry().locationDataSource().warmUp();

    // 15.
    ActivityBatchUploadService &batchUploads = serviceRegistry().activityBatchUploadService();
    batchUploads.schedulePeriodicRetry();
    batchUploads.startConnectivityMonitoring();

    showRootView();
    // Until the tray exists, closing the last window is the way to quit.
    QObject::connect(qApp, &QGuiApplication::lastWindowClosed, qApp, [] {
        [[maybe_unused]] auto quitting = runQuitSequence();
    });
}

QCoro::Task<> runStartup(std::function<QCoro::Task<>()> startUp)
{
    try {
        co_await startUp();
    } catch (...) {
        const QString errorText = describeError(std::current_exception());
        qCCritical(logStartup).noquote() << QStringLiteral("startup failed: ") + errorText;
        // The process lives on only for the failure screen: it holds the guard while the screen
        // is up (a newer launch brings the screen back) and gives it up when the screen closes.
        StartupFailureApp::show(errorText, [] {
            [[maybe_unused]] auto leaving = leaveProcess(kStartupFailedExitCode);
        });
        if (processValues().singleInstanceGuard.exists()) {
            processValues().singleInstanceGuard.get().setFocusRequestHandler(StartupFailureApp::bringToFront);
        }
    }
}
