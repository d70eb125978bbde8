#pragma once

#include <QWidget>

class AppTheme;
class KitIconButton;
class QLabel;

// The password recovery's header on the brand gradient: back arrow, the step's title and
// subtitle, and three dots for the steps reached.
class RecoveryHeader : public QWidget {
    Q_OBJECT

public:
    static constexpr qreal kHeight = 104;

    explicit RecoveryHeader(const AppTheme &theme, QWidget *parent = nullptr);

    // `filledDots` of 3; `backShown` false on the last step.
    void showStep(const QString &title, const QString &subtitle, int filledDots, bool backShown, bool backEnabled);
    KitIconButton *backButton() const { return _back; }
    int filledDots() const { return _filledDots; }

Q_SIGNALS:
    void backRequested();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const AppTheme &_theme;
    KitIconButton *_back;
    QLabel *_title;
    QLabel *_subtitle;
    int _filledDots = 1;
};
