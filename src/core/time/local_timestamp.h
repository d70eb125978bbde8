#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>

#include <compare>
#include <optional>

// A local date-time without a zone, to the microsecond, in the text form every stored
// timestamp uses: "yyyy-MM-ddTHH:mm:ss.mmm", with three more digits when the microseconds
// are not zero. QDateTime stops at milliseconds, so the sub-millisecond part is kept beside
// it; rows written by earlier installations carry it and must read back unchanged.
class LocalTimestamp {
public:
    LocalTimestamp() = default;
    explicit LocalTimestamp(const QDateTime &dateTime, int extraMicroseconds = 0);

    // Accepts "yyyy-MM-ddTHH:mm:ss" with 0 to 6 fractional digits; anything else is none.
    static std::optional<LocalTimestamp> parse(QStringView text);

    bool isValid() const { return _dateTime.isValid(); }
    QString toText() const;

    // Truncated to milliseconds.
    const QDateTime &dateTime() const { return _dateTime; }
    // The microseconds beyond the last whole millisecond, 0 to 999.
    int extraMicroseconds() const { return _extraMicroseconds; }

    bool operator==(const LocalTimestamp &other) const = default;
    std::strong_ordering operator<=>(const LocalTimestamp &other) const;

private:
    QDateTime _dateTime;
    int _extraMicroseconds = 0;
};

// Shorthands for the common case of a QDateTime on either side.
QString formatLocalTimestamp(const QDateTime &dateTime);
std::optional<QDateTime> parseLocalTimestamp(QStringView text);
