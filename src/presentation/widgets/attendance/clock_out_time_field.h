#pragma once

#include <QAbstractButton>
#include <QTime>

#include <optional>

class AppTheme;

// The time a forgotten clock-out should have happened, in 12-hour form, or "Select time"
// dimmed while none is chosen. Pressing it opens the time picker.
class ClockOutTimeField : public QAbstractButton {
    Q_OBJECT

public:
    explicit ClockOutTimeField(const AppTheme &theme, QWidget *parent = nullptr);

    void setTime(const std::optional<QTime> &time);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const AppTheme &_theme;
    bool _chosen = false;
};
