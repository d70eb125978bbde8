#pragma once

#include "presentation/widgets/auth/server_menu_gesture.h"

#include <QWidget>

#include <memory>

class AppTheme;
class Clock;
class QLabel;
class Timer;
class TimerFactory;

// The sign-in screen's left side: the brand gradient, the white logo, the product's name and
// its line. Taps and a long press on the logo are the hidden way to the server menu.
class BrandPanel : public QWidget {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kLongPress{500};

    BrandPanel(const AppTheme &theme, const Clock &clock, TimerFactory &timers, QWidget *parent = nullptr);
    ~BrandPanel() override;

    QWidget *logo() const { return _logo; }

Q_SIGNALS:
    void serverMenuRequested(QPoint globalPosition);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void restyle();

    const AppTheme &_theme;
    TimerFactory &_timers;
    ServerMenuGesture _gesture;
    QWidget *_logo;
    QLabel *_title;
    QLabel *_tagline;
    std::unique_ptr<Timer> _pressTimer;
    bool _longPressed = false;
};
