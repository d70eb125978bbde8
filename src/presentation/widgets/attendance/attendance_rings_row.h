#pragma once

#include "presentation/blocs/attendance/attendance_state.h"

#include <QWidget>

class AppTheme;
class AttendanceRing;
struct AttendanceLayoutMetrics;

// The work ring and the break ring side by side.
class AttendanceRingsRow : public QWidget {
    Q_OBJECT

public:
    explicit AttendanceRingsRow(const AppTheme &theme, QWidget *parent = nullptr);

    void render(const AttendanceState &state);
    void applyMetrics(const AttendanceLayoutMetrics &metrics);

    AttendanceRing *work() const { return _work; }
    AttendanceRing *rest() const { return _break; }

private:
    const AppTheme &_theme;
    AttendanceRing *_work;
    AttendanceRing *_break;
};
