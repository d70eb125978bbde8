#include "presentation/theme/layout_scale.h"

#include <QEvent>
#include <QWidget>

#include <cmath>

LayoutScale::LayoutScale(QObject *parent)
    : QObject(parent)
{
}

void LayoutScale::track(QWidget *window)
{
    if (_window) {
        _window->removeEventFilter(this);
    }
    _window = window;
    if (window) {
        window->installEventFilter(this);
        setWindowSize(window->size());
    }
}

void LayoutScale::setWindowSize(const QSizeF &size)
{
    if (size.isEmpty()) {
        return;
    }
    const qreal factor = size.width() / qreal(kDesignSize.width());
    const qreal verticalFactor = size.height() / qreal(kDesignSize.height());
    if (qFuzzyCompare(factor, _factor) && qFuzzyCompare(verticalFactor, _verticalFactor)) {
        return;
    }
    _factor = factor;
    _verticalFactor = verticalFactor;
    Q_EMIT changed();
}

int LayoutScale::length(qreal designPixels) const
{
    return static_cast<int>(std::lround(designPixels * _factor));
}

bool LayoutScale::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _window && event->type() == QEvent::Resize) {
        setWindowSize(_window->size());
    }
    return QObject::eventFilter(watched, event);
}
