#pragma once

#include <QMetaType>

// Tells the task timer's listeners that its figures may have changed; they read them again.
struct TaskTimerSnapshot {
    bool operator==(const TaskTimerSnapshot &) const = default;
};

Q_DECLARE_METATYPE(TaskTimerSnapshot)
