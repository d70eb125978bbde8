#pragma once

#include <QWidget>

class AppTheme;
class QVBoxLayout;

// The rounded surface of the attendance dialogs, with its content in one padded column.
class AttendanceDialogSurface : public QWidget {
    Q_OBJECT

public:
    AttendanceDialogSurface(const AppTheme &theme, const QString &name, QWidget *parent = nullptr);

    QVBoxLayout *column() const { return _column; }

protected:
    void paintEvent(QPaintEvent *event) override;
    const AppTheme &theme() const { return _theme; }

private:
    const AppTheme &_theme;
    QVBoxLayout *_column;
};
