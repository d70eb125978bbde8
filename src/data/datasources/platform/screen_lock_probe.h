#pragma once

#include <QCoro/QCoroTask>

// Whether the user's session is locked right now. Any failure to tell reads as not locked.
class ScreenLockProbe {
public:
    virtual ~ScreenLockProbe() = default;

    virtual QCoro::Task<bool> isLocked() = 0;
};
