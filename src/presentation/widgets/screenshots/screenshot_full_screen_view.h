#pragma once

#include "domain/entities/remote_screenshot_page.h"
#include "presentation/widgets/screenshots/screenshot_image.h"

#include <QWidget>

#include <functional>

class AppTheme;

// One screenshot over the whole window, which goes full screen while it shows. The window
// comes back however the view goes: closed by the user or taken away with every other dialog.
class ScreenshotFullScreenView : public QWidget {
    Q_OBJECT

public:
    struct WindowHooks {
        std::function<void()> enterFullScreen;
        std::function<void()> exitFullScreen;
    };

    ScreenshotFullScreenView(const AppTheme &theme, const RemoteScreenshotEntity &screenshot,
                             const ScreenshotImageFetch &fetch, WindowHooks window, QWidget *parent = nullptr);
    ~ScreenshotFullScreenView() override;

Q_SIGNALS:
    void closeRequested();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void placeImage();

    WindowHooks _window;
    ScreenshotImage *_image;
    qreal _zoom = 1.0;
    QPoint _pan;
    QPoint _dragStart;
    bool _dragged = false;
};
