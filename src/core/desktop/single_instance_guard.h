#pragma once

#include <QCoro/QCoroTask>

#include <functional>

// Makes sure one tracker runs per user. Start-up asks first, before any service exists.
class SingleInstanceGuard {
public:
    virtual ~SingleInstanceGuard() = default;

    // True when no other instance is running; this instance then holds the guard.
    virtual QCoro::Task<bool> tryAcquire() = 0;

    // Brings the running instance's window to the front. Never raises.
    virtual QCoro::Task<> focusExistingInstance() = 0;

    // Gives the guard up; nothing happens when it is not held.
    virtual void release() = 0;

    // Where the running instance must show its own window on request of a newer one (because
    // another process cannot show it), this is how it shows it.
    virtual void setFocusRequestHandler(std::function<void()> showWindow) = 0;
};
