#include "presentation/screens/placeholder_screen.h"

#include "presentation/theme/app_theme.h"
#include "presentation/theme/design_tokens.h"

#include <QLabel>
#include <QResizeEvent>
#include <QSvgRenderer>
#include <QSvgWidget>
#include <QVBoxLayout>

namespace {

// The overlay's text is sized for its height: its width (240) would scale a design size down
// to half.
constexpr qreal kStripTextShareOfHeight = 0.3;

} // namespace

PlaceholderScreen::PlaceholderScreen(const AppTheme &theme, const QString &note, Form form, QWidget *parent)
    : QWidget(parent)
    , _form(form)
    , _note(new QLabel(note, this))
{
    QLabel *text = _note;
    text->setObjectName(QStringLiteral("placeholderNote"));
    text->setAlignment(Qt::AlignCenter);
    auto *column = new QVBoxLayout(this);

    if (form == Form::strip) {
        setAutoFillBackground(true);
        QPalette dark = palette();
        dark.setColor(QPalette::Window, QColor::fromRgba(AppColors::kOverlayBackground));
        dark.setColor(QPalette::WindowText, QColor::fromRgba(AppColors::kWhite));
        setPalette(dark);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(text);
        return;
    }

    auto *logo = new QSvgWidget(QStringLiteral(":/assets/brand_logo.svg"), this);
    logo->setAccessibleName(QStringLiteral("Dozazur Evidezu"));
    text->setWordWrap(true);
    column->addStretch();
    column->addWidget(logo, 0, Qt::AlignCenter);
    column->addWidget(text);
    column->addStretch();

    theme.bind(this, [&theme, logo, text, column] {
        logo->setFixedSize(logo->renderer()->defaultSize().scaled(QSize(theme.length(220), theme.length(80)),
                                                                  Qt::KeepAspectRatio));
        text->setFont(theme.font(DesignSizes::kBodyText));
        column->setSpacing(theme.length(DesignSizes::kSpacing * 2));
        const int margin = theme.length(DesignSizes::kDialogMargin);
        column->setContentsMargins(margin, margin, margin, margin);
    });
}

void PlaceholderScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (_form == Form::strip) {
        QFont font = _note->font();
        font.setPixelSize(std::max(1, qRound(height() * kStripTextShareOfHeight)));
        _note->setFont(font);
    }
}
