#pragma once

#include "presentation/blocs/attendance/attendance_state.h"

#include <QDate>
#include <QWidget>

class AppTheme;
class AttendanceActionsRow;
class AttendanceRingsRow;
class AttendanceStatColumn;
class AttendanceStatusChip;
class QFrame;
class QLabel;
struct AttendanceLayoutMetrics;

// Today's attendance, top to bottom: status and date, the rings, the clock-in, shift and
// clock-out figures, and the buttons.
class AttendanceTimerWidget : public QWidget {
    Q_OBJECT

public:
    explicit AttendanceTimerWidget(const AppTheme &theme, QWidget *parent = nullptr);

    void render(const AttendanceState &state, const QDate &today);
    void applyMetrics(const AttendanceLayoutMetrics &metrics);

    AttendanceStatusChip *statusChip() const { return _chip; }
    QString dateText() const;
    AttendanceRingsRow *rings() const { return _rings; }
    AttendanceStatColumn *clockInColumn() const { return _clockIn; }
    AttendanceStatColumn *shiftColumn() const { return _shift; }
    AttendanceStatColumn *clockOutColumn() const { return _clockOut; }
    AttendanceActionsRow *actions() const { return _actions; }

private:
    const AppTheme &_theme;
    AttendanceStatusChip *_chip;
    QLabel *_date;
    AttendanceRingsRow *_rings;
    QFrame *_divider;
    AttendanceStatColumn *_clockIn;
    AttendanceStatColumn *_shift;
    AttendanceStatColumn *_clockOut;
    AttendanceActionsRow *_actions;
};
