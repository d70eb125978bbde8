#pragma once

#include "domain/entities/attendance_status.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <nlohmann/json.hpp>

#include <chrono>
#include <optional>

// The employee as the attendance home describes them.
struct AttendanceUser {
    std::optional<QString> name;
    std::optional<bool> unScheduledShift; // may start a shift outside the schedule
    std::optional<bool> isLocationRequired;

    // The first word of the name; "" when there is none.
    QString displayFirstName() const;

    static AttendanceUser fromJson(const nlohmann::ordered_json &json);
    bool operator==(const AttendanceUser &) const = default;
};

// Today's attendance. Times are local date-times of today.
struct AttendanceRecord {
    std::optional<QDateTime> clockIn;
    std::optional<QDateTime> clockOut;
    std::optional<QDateTime> breakIn;
    std::optional<QDateTime> currentTime;
    double workedMinutes = 0;
    double breakMinutes = 0;
    AttendanceStatus status = AttendanceStatus::idle;
    std::optional<double> defaultWorkTime;  // minutes
    std::optional<double> defaultBreakTime; // minutes
    std::optional<QDateTime> startShiftTime;
    std::optional<QDateTime> endShiftTime;
    std::optional<qint64> timeTrackingId;

    // None unless the default is above zero; fractions of a minute become whole seconds.
    std::optional<std::chrono::seconds> defaultWorkDuration() const;
    std::optional<std::chrono::seconds> defaultBreakDuration() const;
    // "09:00 AM – 05:00 PM" when both shift times are known.
    std::optional<QString> scheduledShiftLabel() const;

    // A time field that is not a time of day reads as none (and is logged).
    static AttendanceRecord fromJson(const nlohmann::ordered_json &json, const QDate &today);
    bool operator==(const AttendanceRecord &) const = default;
};

// The attendance home: who the employee is and where their day stands.
struct AttendanceHomeModel {
    std::optional<AttendanceUser> user;
    std::optional<AttendanceRecord> attendance;
    std::optional<qint64> timeTrackingId;

    static AttendanceHomeModel fromJson(const nlohmann::ordered_json &json, const QDate &today);
    bool operator==(const AttendanceHomeModel &) const = default;
};
