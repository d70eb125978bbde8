#pragma once

#include <QCoro/QCoroTask>

// Starts the tracker when the user signs in to the desktop.
class AutoStartService {
public:
    virtual ~AutoStartService() = default;

    virtual QCoro::Task<bool> isSupported() = 0;
    // Writes the start-up entry for the running executable (replacing an older one).
    virtual void enable() = 0;
    // Removes the start-up entry; harmless when there is none.
    virtual void disable() = 0;
};
