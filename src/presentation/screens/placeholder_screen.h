#pragma once

#include <QWidget>

class AppTheme;

// Stands where a screen of a later release goes: the brand and one line saying what will be
// here. It does nothing else, so nobody mistakes it for the real screen.
class PlaceholderScreen : public QWidget {
    Q_OBJECT

public:
    PlaceholderScreen(const AppTheme &theme, const QString &note, QWidget *parent = nullptr);
};
