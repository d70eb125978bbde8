#include "core/settings/app_settings_store.h"

#include "core/settings/preferences_store.h"

MiniTrackerMode AppSettingsStore::miniTrackerMode() const
{
    return miniTrackerModeFrom(_preferences.getString(QString::fromLatin1(kMiniTrackerModeKey)).value_or(QString()));
}

bool AppSettingsStore::startAtLogin() const
{
    return _preferences.getBool(QString::fromLatin1(kStartAtLoginKey)).value_or(true);
}

QCoro::Task<> AppSettingsStore::setMiniTrackerMode(MiniTrackerMode mode)
{
    co_await _preferences.setString(QString::fromLatin1(kMiniTrackerModeKey), miniTrackerModeName(mode));
}

QCoro::Task<> AppSettingsStore::setStartAtLogin(bool enabled)
{
    co_await _preferences.setBool(QString::fromLatin1(kStartAtLoginKey), enabled);
}
