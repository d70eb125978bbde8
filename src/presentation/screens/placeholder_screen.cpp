#include "presentation/screens/placeholder_screen.h"

#include "presentation/theme/app_theme.h"

#include <QLabel>
#include <QSvgRenderer>
#include <QSvgWidget>
#include <QVBoxLayout>

PlaceholderScreen::PlaceholderScreen(const AppTheme &theme, const QString &note, QWidget *parent)
    : QWidget(parent)
{
    auto *logo = new QSvgWidget(QStringLiteral(":/assets/brand_logo.svg"), this);
    logo->setAccessibleName(QStringLiteral("Dozazur Evidezu"));
    auto *text = new QLabel(note, this);
    text->setObjectName(QStringLiteral("placeholderNote"));
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);

    auto *column = new QVBoxLayout(this);
    column->addStretch();
    column->addWidget(logo, 0, Qt::AlignCenter);
    column->addWidget(text);
    column->addStretch();

    theme.bind(this, [this, &theme, logo, text, column] {
        const QSize logoSize = logo->renderer()->defaultSize().scaled(
            QSize(theme.length(220), theme.length(80)), Qt::KeepAspectRatio);
        logo->setFixedSize(logoSize);
        text->setFont(theme.font(13));
        column->setSpacing(theme.length(16));
        const int margin = theme.length(24);
        column->setContentsMargins(margin, margin, margin, margin);
    });
}
