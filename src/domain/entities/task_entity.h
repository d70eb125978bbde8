#pragma once

#include <QDateTime>
#include <QString>

enum class TaskStatus { pending, completed };

// A task the tracker times ("Work" is the one it creates itself).
struct TaskEntity {
    QString id;
    QString title;
    TaskStatus status = TaskStatus::pending;
    QDateTime createdAt;

    bool operator==(const TaskEntity &) const = default;
};
