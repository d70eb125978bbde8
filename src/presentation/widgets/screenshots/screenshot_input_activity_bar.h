#pragma once

#include "domain/entities/remote_screenshot_page.h"

#include <QWidget>

class AppTheme;
class QLabel;

// Under a previewed screenshot: what its counts cover, and the counts themselves.
class ScreenshotInputActivityBar : public QWidget {
    Q_OBJECT

public:
    explicit ScreenshotInputActivityBar(const AppTheme &theme, QWidget *parent = nullptr);

    // `isOldest`: the first screenshot of the loaded day, whose counts start with tracking.
    void setScreenshot(const RemoteScreenshotEntity &screenshot, bool isOldest);

private:
    QLabel *_span;
    QLabel *_keyboard;
    QLabel *_mouse;
};

// Whether `screenshot` is the earliest captured of `loaded`.
bool isOldestLoaded(const RemoteScreenshotEntity &screenshot, const QList<RemoteScreenshotEntity> &loaded);
