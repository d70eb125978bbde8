#pragma once

#include <QDateTime>

#include <optional>

enum class TimelineBand { high, medium, low, none };

// Fifteen minutes of the day's activity timeline.
struct TimelineSlot {
    std::optional<QDateTime> rangeStart;
    std::optional<QDateTime> rangeEnd;
    bool hasData = false;
    qint64 activityRatePercentage = 0;
    TimelineBand band = TimelineBand::none;
    qint64 mousePerMin = 0;
    qint64 keyboardPerMin = 0;
    qint64 idleSeconds = 0;

    bool operator==(const TimelineSlot &) const = default;
};
