#pragma once

#include "domain/entities/task_entity.h"
#include "domain/entities/tracking_session.h"
#include "presentation/models/session_display_status.h"

#include <QList>
#include <QString>

#include <chrono>
#include <optional>

enum class TimerStatus { initial, running, paused, stopped, approachingIdle };

// What every timer display and the idle prompt show, refreshed once a second.
struct TimerState {
    TimerStatus status = TimerStatus::initial;
    SessionDisplayStatus displayStatus = SessionDisplayStatus::notTracking;
    QList<TaskEntity> tasks; // not completed
    std::optional<QString> selectedTaskId;
    std::chrono::seconds taskElapsed{0};
    std::chrono::seconds todayTotal{0};
    std::chrono::milliseconds idleTime{0}; // the session's pause time
    std::chrono::seconds systemIdleTime{0};
    std::optional<TrackingSession> session;
    bool showIdleDialog = false;
    int idlePromptSecondsRemaining = 60;
    bool isIdleAway = false;
    bool showIdleAwayDialog = false;
    int idleAwaySeconds = 0;
    std::optional<double> lastMinuteProductivityPercent;
    bool isLoadingTasks = false;
    QString chronometerText = QStringLiteral("00:00:00");
    QString taskTitleText = QStringLiteral("No task selected");

    const TaskEntity *selectedTask() const
    {
        for (const TaskEntity &task : tasks) {
            if (selectedTaskId && task.id == *selectedTaskId) {
                return &task;
            }
        }
        return nullptr;
    }
    // A session is only ever running or paused, and both can be toggled.
    bool canToggle() const { return selectedTaskId.has_value(); }
    bool isTracking() const { return session && session->isRunning(); }

    bool operator==(const TimerState &) const = default;
};
