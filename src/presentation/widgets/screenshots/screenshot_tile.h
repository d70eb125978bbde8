#pragma once

#include "domain/entities/remote_screenshot_page.h"
#include "presentation/widgets/screenshots/screenshot_image.h"

#include <QAbstractButton>

class AppTheme;

// One screenshot of the gallery: its picture (or its file size when the server has none), the
// capture time, and its keyboard and mouse counts as bars against the busiest loaded shot.
class ScreenshotTile : public QAbstractButton {
    Q_OBJECT

public:
    ScreenshotTile(const AppTheme &theme, const ScreenshotImageFetch &fetch, QWidget *parent = nullptr);

    void setScreenshot(const RemoteScreenshotEntity &screenshot, qint64 mostKeyboard, qint64 mostMouse);
    const RemoteScreenshotEntity &screenshot() const { return _screenshot; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    // The bars' fill, 0 to 1.
    qreal keyboardShare() const { return _keyboardShare; }
    qreal mouseShare() const { return _mouseShare; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QRect pictureArea() const;

    const AppTheme &_theme;
    ScreenshotImage *_image;
    RemoteScreenshotEntity _screenshot;
    qreal _keyboardShare = 0;
    qreal _mouseShare = 0;
};
