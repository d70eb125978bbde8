#include "data/repositories/attendance_repository_impl.h"

#include "data/datasources/remote/attendance_api_client.h"

QCoro::Task<AttendanceHomeModel> AttendanceRepositoryImpl::getHome()
{
    return _client.fetchHome();
}

QCoro::Task<QList<SelectBoxItemModel>> AttendanceRepositoryImpl::getSites()
{
    return _client.fetchSites();
}

QCoro::Task<QList<SelectBoxItemModel>> AttendanceRepositoryImpl::getProfessions(qint64 siteId)
{
    return _client.fetchProfessions(siteId);
}

QCoro::Task<std::optional<qint64>> AttendanceRepositoryImpl::clockIn(bool confirm, bool requireLocation,
                                                                     std::optional<qint64> professionId,
                                                                     std::optional<qint64> siteId)
{
    return _client.clockIn(confirm, requireLocation, professionId, siteId);
}

QCoro::Task<bool> AttendanceRepositoryImpl::takeBreak(bool requireLocation)
{
    return _client.takeBreak(requireLocation);
}

QCoro::Task<bool> AttendanceRepositoryImpl::clockOut(std::optional<qint64> activeTime,
                                                     std::optional<QString> clockOutTime,
                                                     std::optional<qint64> idleTime, bool requireLocation,
                                                     std::optional<QString> reason)
{
    return _client.clockOut(activeTime, std::move(clockOutTime), idleTime, requireLocation, std::move(reason));
}
