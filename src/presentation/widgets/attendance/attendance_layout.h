#pragma once

#include <QObject>

#include <optional>

// The room the attendance card gets, and every size of the card derived from it. Sizes are
// design pixels, each clamped so the card stays readable from a narrow strip to a wide window.
struct AttendanceLayoutMetrics {
    double width = 0;
    double height = 0;

    // Without a height limit the card is given half its width.
    static AttendanceLayoutMetrics forSpace(double width, std::optional<double> height);

    double ringSize() const;
    double timeTextSize() const;
    double labelTextSize() const;
    double bodyTextSize() const;
    double buttonTextSize() const;
    double buttonVerticalPadding() const;
    double itemGap() const;
    double cardHorizontalPadding() const;
    double cardCornerRadius() const;
    double avatarSize() const;

    bool operator==(const AttendanceLayoutMetrics &) const = default;
};

// Hands the metrics down to the parts of the card, telling them only when the room changed.
class AttendanceLayout : public QObject {
    Q_OBJECT

public:
    explicit AttendanceLayout(QObject *parent = nullptr);

    const AttendanceLayoutMetrics &metrics() const { return _metrics; }
    void setSpace(double width, std::optional<double> height);

Q_SIGNALS:
    void metricsChanged(const AttendanceLayoutMetrics &metrics);

private:
    AttendanceLayoutMetrics _metrics = AttendanceLayoutMetrics::forSpace(600, std::nullopt);
};
