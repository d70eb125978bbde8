#include "data/models/time_log_model.h"

#include "core/time/local_timestamp.h"
#include "data/models/row_reader.h"

TimeLogModel TimeLogModel::fromMap(const QVariantMap &row)
{
    using namespace RowReader;
    return TimeLogModel{requiredText(row, "id"), optionalText(row, "task_id"), requiredText(row, "start_time"),
                        optionalText(row, "end_time"), integerOrZero(row, "duration_seconds")};
}

TimeLogModel TimeLogModel::fromEntity(const TimeLogEntity &entity)
{
    std::optional<QString> endTime;
    if (entity.endTime) {
        endTime = formatLocalTimestamp(*entity.endTime);
    }
    return TimeLogModel{entity.id, entity.taskId, formatLocalTimestamp(entity.startTime), endTime,
                        entity.durationSeconds};
}

QVariantMap TimeLogModel::toMap() const
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("task_id"), nullable(taskId)},
            {QStringLiteral("start_time"), startTime},
            {QStringLiteral("end_time"), nullable(endTime)},
            {QStringLiteral("duration_seconds"), durationSeconds}};
}

TimeLogEntity TimeLogModel::toEntity() const
{
    std::optional<QDateTime> end;
    if (endTime) {
        end = RowReader::timestamp(*endTime, "end_time");
    }
    return TimeLogEntity{id, taskId, RowReader::timestamp(startTime, "start_time"), end, durationSeconds};
}
