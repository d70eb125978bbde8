#pragma once

#include "domain/repositories/attendance_repository.h"

class AttendanceApiClient;

class AttendanceRepositoryImpl final : public AttendanceRepository {
public:
    explicit AttendanceRepositoryImpl(AttendanceApiClient &client)
        : _client(client)
    {
    }

    QCoro::Task<AttendanceHomeModel> getHome() override;
    QCoro::Task<QList<SelectBoxItemModel>> getSites() override;
    QCoro::Task<QList<SelectBoxItemModel>> getProfessions(qint64 siteId) override;
    QCoro::Task<std::optional<qint64>> clockIn(bool confirm, bool requireLocation, std::optional<qint64> professionId,
                                               std::optional<qint64> siteId) override;
    QCoro::Task<bool> takeBreak(bool requireLocation) override;
    QCoro::Task<bool> clockOut(std::optional<qint64> activeTime, std::optional<QString> clockOutTime,
                               std::optional<qint64> idleTime, bool requireLocation,
                               std::optional<QString> reason) override;

private:
    AttendanceApiClient &_client;
};
