#pragma once

#include "domain/entities/attendance_status.h"

#include <QCoro/QCoroTask>
#include <QMetaType>
#include <QObject>

#include <functional>
#include <optional>

class AttendanceRepository;
class TrackingOrchestrator;

// Asked right before a batch or a screenshot is reported: is the user still at work on the
// server? When the server says otherwise, tracking stops and the attendance state hears what
// the server showed. When the server cannot be asked, measuring goes on.
class AttendanceClockInGuard : public QObject {
    Q_OBJECT

public:
    // Resolved at every call, so the guard can exist before what it looks up.
    using RepositoryLookup = std::function<AttendanceRepository &()>;
    using OrchestratorLookup = std::function<TrackingOrchestrator &()>;

    AttendanceClockInGuard(RepositoryLookup repository, OrchestratorLookup orchestrator, QObject *parent = nullptr);

    // True lets the caller make its report.
    QCoro::Task<bool> ensureClockedIn();

Q_SIGNALS:
    // The status the server showed when the guard said no; none when it showed no record.
    void serverStatusObserved(const std::optional<AttendanceStatus> &status);

private:
    RepositoryLookup _repository;
    OrchestratorLookup _orchestrator;
    // Stops this guard has asked for that have not finished yet.
    int _stopsUnderWay = 0;
};

Q_DECLARE_METATYPE(std::optional<AttendanceStatus>)
