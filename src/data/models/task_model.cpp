#include "data/models/task_model.h"

#include "data/models/row_reader.h"

TaskModel TaskModel::fromMap(const QVariantMap &row)
{
    using namespace RowReader;
    return TaskModel{requiredText(row, "id"), requiredText(row, "title"), requiredText(row, "status"),
                     requiredText(row, "created_at")};
}

QVariantMap TaskModel::toMap() const
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("title"), title},
            {QStringLiteral("status"), status},
            {QStringLiteral("created_at"), createdAt}};
}

TaskEntity TaskModel::toEntity() const
{
    const TaskStatus taskStatus = status == QLatin1String("completed") ? TaskStatus::completed : TaskStatus::pending;
    return TaskEntity{id, title, taskStatus, RowReader::timestamp(createdAt, "created_at")};
}
