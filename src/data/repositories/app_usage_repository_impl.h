#pragma once

#include "domain/repositories/app_usage_repository.h"

class AppUsageDao;

class AppUsageRepositoryImpl : public AppUsageRepository {
public:
    explicit AppUsageRepositoryImpl(AppUsageDao &dao)
        : _dao(dao)
    {
    }

    QCoro::Task<QList<AppUsageEntity>> getRecent() override;

private:
    AppUsageDao &_dao;
};
