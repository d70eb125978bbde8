#pragma once

#include "presentation/blocs/attendance/attendance_state.h"

#include <QWidget>

class AppTheme;
class AttendanceButton;
struct AttendanceLayoutMetrics;

// The card's buttons: "Clock in" before the shift and after it; "Clock out" beside "Break" or
// "End break" during it.
class AttendanceActionsRow : public QWidget {
    Q_OBJECT

public:
    explicit AttendanceActionsRow(const AppTheme &theme, QWidget *parent = nullptr);

    void render(const AttendanceState &state);
    void applyMetrics(const AttendanceLayoutMetrics &metrics);

    AttendanceButton *clockIn() const { return _clockIn; }
    AttendanceButton *clockOut() const { return _clockOut; }
    AttendanceButton *breakToggle() const { return _break; }

Q_SIGNALS:
    void clockInClicked();
    void unscheduledShiftClicked();
    void clockOutClicked();
    void breakClicked();

private:
    const AppTheme &_theme;
    AttendanceButton *_clockIn;
    AttendanceButton *_clockOut;
    AttendanceButton *_break;
    bool _unscheduled = false; // what "Clock in" starts, as last rendered
};
