#pragma once

#include "domain/entities/app_usage_entity.h"

#include <QCoro/QCoroTask>
#include <QList>

class AppUsageRepository {
public:
    virtual ~AppUsageRepository() = default;

    // The most recent segments, newest first.
    virtual QCoro::Task<QList<AppUsageEntity>> getRecent() = 0;
};
