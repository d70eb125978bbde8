#pragma once

#include <QAbstractButton>

class AppTheme;

// One reason of the clock-out reason dialog: a card with a round mark, one checked at a time.
class ClockOutReasonCard : public QAbstractButton {
    Q_OBJECT

public:
    ClockOutReasonCard(const AppTheme &theme, const QString &label, QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const AppTheme &_theme;
};
