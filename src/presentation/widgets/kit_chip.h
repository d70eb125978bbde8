#pragma once

#include <QAbstractButton>

class AppTheme;

// A compact, checkable choice. Its accessible name is its text; its state is "checked".
class KitChip : public QAbstractButton {
    Q_OBJECT

public:
    KitChip(const AppTheme &theme, const QString &text, QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const AppTheme &_theme;
};
