#pragma once

#include <QWidget>

class AppTheme;
class AttendanceLayout;
class AttendanceTimerWidget;
struct AttendanceLayoutMetrics;

// The white rounded surface around today's attendance; its padding and corners follow the
// layout's metrics.
class AttendanceTimerCard : public QWidget {
    Q_OBJECT

public:
    AttendanceTimerCard(const AppTheme &theme, AttendanceLayout &layout, QWidget *parent = nullptr);

    AttendanceTimerWidget *timer() const { return _timer; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void applyMetrics(const AttendanceLayoutMetrics &metrics);

    const AppTheme &_theme;
    AttendanceTimerWidget *_timer;
    double _radius = 12;
};
