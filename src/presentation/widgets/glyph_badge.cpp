#include "presentation/widgets/glyph_badge.h"

#include "presentation/theme/app_theme.h"

#include <QPainter>

namespace {

constexpr qreal kDiscStrength = 0.14;
constexpr qreal kSymbolShareOfSize = 0.5;

} // namespace

GlyphBadge::GlyphBadge(const AppTheme &theme, QChar symbol, QRgb colour, qreal designSize, QWidget *parent)
    : QWidget(parent)
    , _symbol(symbol)
    , _colour(colour)
{
    theme.bind(this, [this, &theme, designSize] {
        const int side = theme.length(designSize);
        setFixedSize(side, side);
        QFont symbolFont = font();
        symbolFont.setPixelSize(std::max(1, qRound(side * kSymbolShareOfSize)));
        setFont(symbolFont);
        update();
    });
}

void GlyphBadge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor disc = QColor::fromRgba(_colour);
    disc.setAlphaF(kDiscStrength);
    painter.setPen(Qt::NoPen);
    painter.setBrush(disc);
    painter.drawEllipse(QRectF(rect()));
    painter.setPen(QColor::fromRgba(_colour));
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter, QString(_symbol));
}
