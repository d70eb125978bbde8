#pragma once

#include <QWidget>

#include <functional>

class AppTheme;

// The shared "You're offline" card: the screen's message and a retry.
class OfflineView : public QWidget {
    Q_OBJECT

public:
    OfflineView(const AppTheme &theme, const QString &message, std::function<void()> retry, QWidget *parent = nullptr);
};
