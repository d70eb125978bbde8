#include "data/models/app_usage_model.h"

#include "data/models/row_reader.h"

AppUsageModel AppUsageModel::fromMap(const QVariantMap &row)
{
    using namespace RowReader;
    return AppUsageModel{requiredText(row, "id"),
                         requiredText(row, "process_name"),
                         requiredText(row, "window_title"),
                         requiredText(row, "start_time"),
                         requiredText(row, "end_time"),
                         requiredInteger(row, "duration_seconds"),
                         optionalText(row, "task_id"),
                         optionalText(row, "resolved_identifier"),
                         optionalText(row, "resolved_title"),
                         optionalText(row, "usage_type")};
}

QVariantMap AppUsageModel::toMap() const
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("process_name"), processName},
            {QStringLiteral("window_title"), windowTitle},
            {QStringLiteral("start_time"), startTime},
            {QStringLiteral("end_time"), endTime},
            {QStringLiteral("duration_seconds"), durationSeconds},
            {QStringLiteral("task_id"), nullable(taskId)},
            {QStringLiteral("resolved_identifier"), nullable(resolvedIdentifier)},
            {QStringLiteral("resolved_title"), nullable(resolvedTitle)},
            {QStringLiteral("usage_type"), nullable(usageType)}};
}

AppUsageEntity AppUsageModel::toEntity() const
{
    return AppUsageEntity{id,
                          taskId,
                          processName,
                          windowTitle,
                          RowReader::timestamp(startTime, "start_time"),
                          RowReader::timestamp(endTime, "end_time"),
                          durationSeconds};
}
