#pragma once

#include "presentation/widgets/idle_prompt/idle_prompt_layout.h"

#include <QWidget>

class AppTheme;
class HourglassBadge;
class KitButton;
class QLabel;

// "Idle mode": how long the user has been away, counting up, and the way back.
class IdleAwayContent : public QWidget {
    Q_OBJECT

public:
    explicit IdleAwayContent(const AppTheme &theme, QWidget *parent = nullptr);

    void render(int idleAwaySeconds);
    void applyLayout(const IdlePromptLayout &layout);

Q_SIGNALS:
    void workingClicked();

private:
    void applyCompactness();

    const AppTheme &_theme;
    bool _compact = false;
    HourglassBadge *_badge;
    QLabel *_heading;
    QLabel *_counter;
    KitButton *_working;
};
