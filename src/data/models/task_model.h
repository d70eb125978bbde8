#pragma once

#include "domain/entities/task_entity.h"

#include <QVariantMap>

// A row of "tasks".
struct TaskModel {
    QString id;
    QString title;
    QString status;
    QString createdAt;

    static TaskModel fromMap(const QVariantMap &row);
    QVariantMap toMap() const;
    TaskEntity toEntity() const;

    bool operator==(const TaskModel &) const = default;
};
