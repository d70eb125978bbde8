#include "presentation/widgets/kit_button.h"

#include "presentation/theme/app_theme.h"
#include "presentation/widgets/kit_painting.h"

#include <QPainter>

KitButton::KitButton(const AppTheme &theme, Kind kind, const QString &text, QWidget *parent)
    : QAbstractButton(parent)
    , _theme(theme)
    , _kind(kind)
{
    setText(text);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    theme.bind(this, [this] {
        setFont(_theme.font(DesignSizes::kBodyText, QFont::Medium));
        updateGeometry();
        update();
    });
}

QSize KitButton::sizeHint() const
{
    const int textWidth = fontMetrics().horizontalAdvance(text());
    return {textWidth + 2 * _theme.length(DesignSizes::kButtonPaddingH), _theme.length(DesignSizes::kButtonHeight)};
}

void KitButton::paintEvent(QPaintEvent *)
{
    const ColorScheme &scheme = _theme.scheme();
    const bool enabled = isEnabled();
    QColor fill = Qt::transparent;
    QColor content = QColor::fromRgba(scheme.primary);
    if (_kind == Kind::Filled) {
        fill = QColor::fromRgba(scheme.primary);
        content = QColor::fromRgba(scheme.onPrimary);
    }
    if (!enabled) {
        content = KitPainting::withAlpha(scheme.onSurface, 0.38);
        if (_kind == Kind::Filled) {
            fill = KitPainting::withAlpha(scheme.onSurface, 0.12);
        }
    }

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF shape = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = shape.height() / 2;
    painter.setPen(_kind == Kind::Outlined ? QPen(enabled ? QColor::fromRgba(scheme.outline) : content, 1)
                                           : Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(shape, radius, radius);
    KitPainting::paintInteractionOverlay(painter, *this, shape, radius, content);

    painter.setPen(content);
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter, text());
}
