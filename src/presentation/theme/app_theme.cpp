#include "presentation/theme/app_theme.h"

#include <QWidget>

AppTheme::AppTheme(QRgb seed, QObject *parent)
    : QObject(parent)
    , _scheme(ColorScheme::lightFromSeed(seed))
{
    connect(&_scale, &LayoutScale::changed, this, &AppTheme::changed);
}

QPalette AppTheme::palette() const
{
    const auto c = [](QRgb rgb) { return QColor::fromRgba(rgb); };
    QPalette palette;
    palette.setColor(QPalette::Window, c(_scheme.background));
    palette.setColor(QPalette::WindowText, c(_scheme.onBackground));
    palette.setColor(QPalette::Base, c(_scheme.surface));
    palette.setColor(QPalette::AlternateBase, c(_scheme.surfaceVariant));
    palette.setColor(QPalette::Text, c(_scheme.onSurface));
    palette.setColor(QPalette::PlaceholderText, c(_scheme.onSurfaceVariant));
    palette.setColor(QPalette::Button, c(_scheme.surface));
    palette.setColor(QPalette::ButtonText, c(_scheme.primary));
    palette.setColor(QPalette::Highlight, c(_scheme.primary));
    palette.setColor(QPalette::HighlightedText, c(_scheme.onPrimary));
    palette.setColor(QPalette::Link, c(_scheme.primary));
    palette.setColor(QPalette::ToolTipBase, c(_scheme.inverseSurface));
    palette.setColor(QPalette::ToolTipText, c(_scheme.onInverseSurface));
    palette.setColor(QPalette::Mid, c(_scheme.outline));
    palette.setColor(QPalette::Shadow, c(_scheme.shadow));
    palette.setColor(QPalette::BrightText, c(_scheme.error));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, c(_scheme.outline));
    palette.setColor(QPalette::Disabled, QPalette::Text, c(_scheme.outline));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, c(_scheme.outline));
    return palette;
}

QFont AppTheme::font(qreal designPixels, QFont::Weight weight) const
{
    QFont font;
    font.setPixelSize(qMax(1, _scale.length(designPixels)));
    font.setWeight(weight);
    return font;
}

void AppTheme::bind(QWidget *widget, std::function<void()> restyle) const
{
    restyle();
    connect(this, &AppTheme::changed, widget, std::move(restyle));
}

void AppTheme::applyTo(QWidget *root) const
{
    bind(root, [this, root] {
        root->setPalette(palette());
        root->setFont(font(DesignSizes::kBodyText));
    });
}
