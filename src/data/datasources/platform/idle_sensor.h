#pragma once

#include <QCoro/QCoroTask>

#include <chrono>

// The user's idle time as a duration.
class IdleSensor {
public:
    virtual ~IdleSensor() = default;

    virtual QCoro::Task<std::chrono::milliseconds> getIdleDuration() = 0;
};
