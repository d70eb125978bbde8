#include "presentation/widgets/snack_bar_overlay.h"

#include "presentation/theme/app_theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include <algorithm>

namespace {

QMargins scaledMargins(const AppTheme &theme, const QMargins &design)
{
    return {theme.length(design.left()), theme.length(design.top()), theme.length(design.right()),
            theme.length(design.bottom())};
}

} // namespace

SnackBarOverlay::SnackBarOverlay(const AppTheme &theme, QWidget *window)
    : QWidget(window)
    , _theme(theme)
    , _label(new QLabel(this))
{
    _label->setWordWrap(true);
    auto *row = new QHBoxLayout(this);
    row->addWidget(_label);
    window->installEventFilter(this);
    hide();
    theme.bind(this, [this, row] {
        const int elevation = _theme.length(DesignSizes::kSnackBarElevation);
        row->setContentsMargins(_theme.length(DesignSizes::kSnackBarPaddingH),
                                _theme.length(DesignSizes::kSnackBarPaddingV),
                                _theme.length(DesignSizes::kSnackBarPaddingH),
                                _theme.length(DesignSizes::kSnackBarPaddingV) + elevation / 2);
        _label->setFont(_theme.font(DesignSizes::kSnackBarText));
        QPalette text = _label->palette();
        text.setColor(QPalette::WindowText, QColor::fromRgba(AppColors::kSnackBarText));
        _label->setPalette(text);
        place();
    });
}

void SnackBarOverlay::present(const SnackBar &bar)
{
    _label->setText(bar.content);
    setAccessibleName(bar.content);
    _background = QColor::fromRgba(bar.background.value_or(AppColors::kSnackBarBackground));
    const int margin = static_cast<int>(DesignSizes::kSnackBarMargin);
    _designMargin = bar.margin.value_or(QMargins(margin, margin, margin, margin));
    place();
    show();
    raise();
}

void SnackBarOverlay::dismiss()
{
    hide();
}

QString SnackBarOverlay::text() const
{
    return _label->text();
}

bool SnackBarOverlay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        place();
    }
    return QWidget::eventFilter(watched, event);
}

void SnackBarOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal radius = _theme.scale().scaled(DesignSizes::kSnackBarRadius);
    const int elevation = _theme.length(DesignSizes::kSnackBarElevation);
    const QRectF bar = QRectF(rect()).adjusted(0, 0, 0, -elevation / 2.0);
    // A soft shadow below the bar: a few widening, fading outlines.
    painter.setPen(Qt::NoPen);
    for (int step = elevation / 2; step > 0; --step) {
        painter.setBrush(QColor(0, 0, 0, 60 / (step + 1)));
        painter.drawRoundedRect(bar.translated(0, step).adjusted(-step / 2.0, 0, step / 2.0, 0), radius + step,
                                radius + step);
    }
    painter.setBrush(_background);
    painter.drawRoundedRect(bar, radius, radius);
}

void SnackBarOverlay::place()
{
    QWidget *window = parentWidget();
    const QMargins margin = scaledMargins(_theme, _designMargin);
    const int width = std::max(0, window->width() - margin.left() - margin.right());
    const int height = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width) : sizeHint().height();
    setGeometry(margin.left(), window->height() - margin.bottom() - height, width, height);
}
