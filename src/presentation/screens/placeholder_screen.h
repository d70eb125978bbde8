#pragma once

#include <QWidget>

class AppTheme;
class QLabel;

// Stands where a screen of a later release goes: the brand and one line saying what will be
// here. It does nothing else, so nobody mistakes it for the real screen.
class PlaceholderScreen : public QWidget {
    Q_OBJECT

public:
    // `strip` is the 240 × 48 floating overlay: one line of text, no logo.
    enum class Form { page, strip };

    PlaceholderScreen(const AppTheme &theme, const QString &note, Form form, QWidget *parent = nullptr);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    Form _form;
    QLabel *_note;
};
