#include "core/desktop/auto_start_reconciler.h"

#include "core/desktop/auto_start_service.h"
#include "core/settings/app_settings_store.h"
#include "core/utils/app_exception.h"
#include "core/utils/log_channels.h"

AutoStartReconciler::AutoStartReconciler(AutoStartService &service, const AppSettingsStore &settings)
    : _service(service)
    , _settings(settings)
{
}

QCoro::Task<bool> AutoStartReconciler::isSupported()
{
    try {
        co_return co_await _service.isSupported();
    } catch (...) {
        co_return false;
    }
}

QCoro::Task<> AutoStartReconciler::reconcile()
{
    try {
        const bool supported = co_await _service.isSupported();
        if (!supported) {
            co_return;
        }
        if (_settings.startAtLogin()) {
            _service.enable();
        } else {
            _service.disable();
        }
    } catch (...) {
        qCWarning(logAutoStart).noquote()
            << QStringLiteral("auto-start reconcile failed: ") + describeError(std::current_exception());
    }
}
