#pragma once

#include "data/datasources/platform/screen_lock_probe.h"

// Locked while the input desktop cannot be opened for switching.
class WindowsScreenLockProbe final : public ScreenLockProbe {
public:
    QCoro::Task<bool> isLocked() override;
};
