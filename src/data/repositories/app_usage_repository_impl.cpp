#include "data/repositories/app_usage_repository_impl.h"

#include "data/datasources/local/app_usage_dao.h"

QCoro::Task<QList<AppUsageEntity>> AppUsageRepositoryImpl::getRecent()
{
    const QList<AppUsageModel> models = co_await _dao.getRecent();
    QList<AppUsageEntity> usage;
    usage.reserve(models.size());
    for (const AppUsageModel &model : models) {
        usage.append(model.toEntity());
    }
    co_return usage;
}
