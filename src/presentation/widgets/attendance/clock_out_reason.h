#pragma once

#include <QList>
#include <QString>
#include <QTime>

#include <optional>
#include <variant>

// Why the employee leaves before the shift's end, in the order the dialog lists them.
enum class ClockOutReasonType {
    forgetToClockOut,
    workingOverTime,
    approvedEarlyLeave,
    managerRequest,
    technicalIssue,
    medicalSick,
    emergency,
    other
};

namespace ClockOutReason {

QList<ClockOutReasonType> all();
// The label shown and sent as the reason.
QString label(ClockOutReasonType type);
// "6:05 PM": hour unpadded, 12 for midnight and noon.
QString twelveHour(const QTime &time);

// What confirm sends: the reason text and, for a forgotten clock-out, the time as "HH:mm".
struct Confirmation {
    QString reason;
    std::optional<QString> clockOutTime;
    bool operator==(const Confirmation &) const = default;
};
// The message to show instead when something is missing ("Select time", "Enter reason").
struct Missing {
    QString message;
    bool operator==(const Missing &) const = default;
};
std::variant<Confirmation, Missing> confirm(ClockOutReasonType type, const QString &otherText,
                                            const std::optional<QTime> &time);

} // namespace ClockOutReason
