#pragma once

#include <QCoro/QCoroTask>

class AppSettingsStore;
class AutoStartService;

// Keeps the start-at-login entry in line with the setting. Run at every start (so the entry
// always names the current executable) and after every change of the setting.
class AutoStartReconciler {
public:
    AutoStartReconciler(AutoStartService &service, const AppSettingsStore &settings);

    // As the service says; false when asking fails.
    QCoro::Task<bool> isSupported();
    // Writes or removes the entry. Never raises: a failure is logged under "AutoStart".
    QCoro::Task<> reconcile();

private:
    AutoStartService &_service;
    const AppSettingsStore &_settings;
};
