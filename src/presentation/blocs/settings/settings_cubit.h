#pragma once

#include "core/settings/mini_tracker_mode.h"
#include "core/utils/cubit.h"

#include <QCoro/QCoroTask>

class AppSettingsStore;

struct SettingsState {
    MiniTrackerMode miniTrackerMode = MiniTrackerMode::visible;
    bool startAtLogin = true;

    bool operator==(const SettingsState &) const = default;
};

// The user's desktop settings. A change is published before it is stored, so what the user
// chose shows at once; the returned task completes when it is on disk and raises when
// storing failed.
class SettingsCubit final : public Cubit<SettingsState> {
public:
    explicit SettingsCubit(AppSettingsStore &store, QObject *parent = nullptr);

    QCoro::Task<> setMiniTrackerMode(MiniTrackerMode mode);
    QCoro::Task<> setStartAtLogin(bool enabled);

private:
    AppSettingsStore &_store;
};
