#pragma once

#include "presentation/blocs/attendance/attendance_state.h"
#include "presentation/widgets/attendance/attendance_avatar.h"

#include <QWidget>

class AppTheme;
class KitIconButton;
class QLabel;
struct AttendanceLayoutMetrics;

// Who is signed in: picture, name and employee number, with the refresh button at the end.
class AttendanceUserHeader : public QWidget {
    Q_OBJECT

public:
    AttendanceUserHeader(const AppTheme &theme, AttendanceImageFetch fetch, QWidget *parent = nullptr);

    void render(const AttendanceState &state);
    void applyMetrics(const AttendanceLayoutMetrics &metrics);

    QString nameText() const;
    QString idText() const;
    AttendanceAvatar *avatar() const { return _avatar; }
    KitIconButton *refreshButton() const { return _refresh; }

    // The name to show: the profile's, else the home's, else its first word, else "Employee".
    static QString displayName(const AttendanceState &state);

Q_SIGNALS:
    void refreshClicked();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void elideName();

    const AppTheme &_theme;
    AttendanceAvatar *_avatar;
    QLabel *_name;
    QLabel *_employeeId;
    KitIconButton *_refresh;
    QString _fullName;
};
