#pragma once

#include <QObject>
#include <QPointer>
#include <QSize>
#include <QSizeF>

class QWidget;

// Sizes of the design (500 × 360 logical pixels) mapped onto the current window. Fonts and
// lengths follow the window's width (`factor`), so a wider window gets larger text and the
// same proportions; `verticalFactor` (height / 360) is there for layouts that must fill the
// height. Tracks one window's resizes; an empty window keeps the last factors.
class LayoutScale : public QObject {
    Q_OBJECT

public:
    static constexpr QSize kDesignSize{500, 360};

    explicit LayoutScale(QObject *parent = nullptr);

    // Follows the window's size from now on (and takes its current size).
    void track(QWidget *window);
    void setWindowSize(const QSizeF &size);

    qreal factor() const { return _factor; }
    qreal verticalFactor() const { return _verticalFactor; }

    qreal scaled(qreal designPixels) const { return designPixels * _factor; }
    int length(qreal designPixels) const;

Q_SIGNALS:
    void changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> _window;
    qreal _factor = 1.0;
    qreal _verticalFactor = 1.0;
};
