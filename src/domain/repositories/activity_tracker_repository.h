#pragma once

#include <QCoro/QCoroTask>

// The system's idle time, as the activity engine's idle check reads it.
class ActivityTrackerRepository {
public:
    virtual ~ActivityTrackerRepository() = default;

    virtual QCoro::Task<double> getSystemIdleSeconds() = 0;
};
