#pragma once

#include <QCoro/QCoroTask>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include <functional>

class AppTheme;
class ProgressIndicator;

// Fetches a screenshot's image by its address (the network in the app, pictures in tests),
// decoded at most `maxWidth` pixels wide.
using ScreenshotImageFetch = std::function<QCoro::Task<QImage>(QString url, int maxWidth)>;

// A screenshot's picture at a bounded width: a spinner while it loads, a broken-image mark when
// it cannot be had. It is fetched once it is first drawn (a gallery tile scrolled past is never
// fetched), decoded no wider than it shows on screen and than `decodeWidth`, and kept in the
// shared image cache at that width only: a day of screenshots never sits in memory at full size.
class ScreenshotImage : public QWidget {
    Q_OBJECT

public:
    enum class Fit { cover, contain };

    ScreenshotImage(const AppTheme &theme, ScreenshotImageFetch fetch, int decodeWidth, Fit fit,
                    QWidget *parent = nullptr);

    void setUrl(const QString &url);
    bool isLoaded() const { return !_pixmap.isNull(); }
    bool hasFailed() const { return _failed; }
    // The text shown when the picture cannot be had.
    void setFailureText(const QString &text) { _failureText = text; }

Q_SIGNALS:
    void loaded();
    void failed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QCoro::Task<> load(QString url, int width);
    void startLoading();
    void settle();

    const AppTheme &_theme;
    ScreenshotImageFetch _fetch;
    int _decodeWidth;
    Fit _fit;
    QString _url;
    QPixmap _pixmap;
    bool _failed = false;
    QString _failureText;
    ProgressIndicator *_spinner;
    bool _drawn = false;
    bool _loading = false;
};
