#include "data/models/timeline_minute_model.h"

#include "core/time/local_timestamp.h"
#include "data/models/row_reader.h"

TimelineMinuteModel TimelineMinuteModel::fromMap(const QVariantMap &row)
{
    using namespace RowReader;
    return TimelineMinuteModel{requiredText(row, "id"), optionalText(row, "task_id"),
                               requiredInteger(row, "active_seconds"), requiredInteger(row, "productivity_percentage"),
                               requiredText(row, "captured_minute")};
}

TimelineMinuteModel TimelineMinuteModel::fromEntity(const TimelineMinuteEntity &entity)
{
    return TimelineMinuteModel{entity.id, entity.taskId, entity.activeSeconds, entity.productivityPercentage,
                               formatLocalTimestamp(entity.capturedMinute)};
}

QVariantMap TimelineMinuteModel::toMap() const
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("task_id"), nullable(taskId)},
            {QStringLiteral("active_seconds"), activeSeconds},
            {QStringLiteral("productivity_percentage"), productivityPercentage},
            {QStringLiteral("captured_minute"), capturedMinute}};
}

TimelineMinuteEntity TimelineMinuteModel::toEntity() const
{
    return TimelineMinuteEntity{id, taskId, static_cast<int>(activeSeconds), static_cast<int>(productivityPercentage),
                                RowReader::timestamp(capturedMinute, "captured_minute")};
}
