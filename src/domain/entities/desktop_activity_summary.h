#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// One tracking session of the day, as the server summed it up.
struct DesktopActivitySession {
    qint64 id = 0;
    std::optional<qint64> timeTrackingId;
    std::optional<qint64> clockSessionId;
    QString workDate;
    std::optional<QDateTime> startedAt;
    std::optional<QDateTime> endedAt;
    qint64 totalTrackedSeconds = 0;
    qint64 activeSeconds = 0;
    qint64 idleSeconds = 0;
    qint64 mouseEvents = 0;
    qint64 keyboardEvents = 0;
    qint64 screenshotCount = 0;
    qint64 meetingTime = 0;
    qint64 activityRatePercentage = 0;
    qint64 mouseRatePercentage = 0;
    qint64 keyboardRatePercentage = 0;

    bool operator==(const DesktopActivitySession &) const = default;
};

// The day's activity as the server sees it.
struct DesktopActivitySummary {
    QString date; // "yyyy-MM-dd", or a date-time whose date part is the day
    qint64 totalTrackedSeconds = 0;
    qint64 activeSeconds = 0;
    qint64 idleSeconds = 0;
    qint64 mouseEvents = 0;
    qint64 keyboardEvents = 0;
    qint64 screenshotCount = 0;
    qint64 sessionCount = 0;
    qint64 meetingTime = 0;
    qint64 activityRatePercentage = 0;
    qint64 mouseRatePercentage = 0;
    qint64 keyboardRatePercentage = 0;
    qint64 appsCount = 0;
    QList<DesktopActivitySession> sessions;

    // Nothing tracked yet on now's local day.
    static DesktopActivitySummary emptyFor(const QDateTime &now);
    // False only when the summary's date is readable and another day than now's. The day is the
    // date as the server wrote it, a zone suffix read past (see AttendanceServerTime).
    bool isForLocalDay(const QDateTime &now) const;

    bool operator==(const DesktopActivitySummary &) const = default;
};
