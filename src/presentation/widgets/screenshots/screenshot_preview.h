#pragma once

#include "domain/entities/remote_screenshot_page.h"
#include "presentation/widgets/screenshots/screenshot_image.h"

#include <QWidget>

#include <functional>

class AppTheme;
class KitIconButton;
class QLabel;
class ScreenshotInputActivityBar;

// The preview of one screenshot among the loaded ones, stepped through with the arrow keys or
// buttons in the gallery's order. A click on the picture opens it full screen.
class ScreenshotPreview : public QWidget {
    Q_OBJECT

public:
    ScreenshotPreview(const AppTheme &theme, QList<RemoteScreenshotEntity> screenshots, int index,
                      const ScreenshotImageFetch &fetch, QWidget *parent = nullptr);

    int index() const { return _index; }
    void showIndex(int index);

Q_SIGNALS:
    void closeRequested();
    void fullScreenRequested(const RemoteScreenshotEntity &screenshot);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    const AppTheme &_theme;
    QList<RemoteScreenshotEntity> _screenshots;
    int _index = -1;
    QLabel *_when;
    QLabel *_position;
    ScreenshotImage *_image;
    QWidget *_previous;
    QWidget *_next;
    ScreenshotInputActivityBar *_counts;
};
