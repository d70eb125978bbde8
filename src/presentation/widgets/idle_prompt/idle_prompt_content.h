#pragma once

#include "presentation/widgets/idle_prompt/idle_prompt_layout.h"

#include <QWidget>

#include <chrono>
#include <optional>

class AppTheme;
class CountdownRing;
class KitButton;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;

// "Are you still working?": the countdown, why the prompt is up, what the last minute
// looked like, and the two answers. The answers' words follow whether the user works on an
// attendance shift.
class IdlePromptContent : public QWidget {
    Q_OBJECT

public:
    IdlePromptContent(const AppTheme &theme, int countdownSeconds, bool usesAttendance,
                      std::chrono::seconds systemIdleTime, QWidget *parent = nullptr);

    void render(int remainingSeconds, std::optional<double> lastMinutePercent);
    void applyLayout(const IdlePromptLayout &layout);

Q_SIGNALS:
    void awayClicked();
    void workingClicked();

private:
    void applyCompactness();

    const AppTheme &_theme;
    bool _compact = false;
    CountdownRing *_ring;
    QLabel *_heading;
    QLabel *_explanation;
    QWidget *_lastMinuteRow;
    QLabel *_lastMinute;
    QLabel *_note;
    KitButton *_away;
    KitButton *_working;
    QVBoxLayout *_column;
    QHBoxLayout *_answers;
};

// The line under the figures: how long until idle mode, or that it is starting.
QString idlePromptNote(int remainingSeconds);
