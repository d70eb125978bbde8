#include "app/rudodarur_app.h"

#include <QSvgWidget>
#include <QVBoxLayout>

const QString RudodarurApp::kTitle = QStringLiteral("Dozazur Evidezu");

RudodarurApp::RudodarurApp(QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(kTitle);
    resize(kDesignSize);
    _theme.scale().track(this);
    _theme.applyTo(this);

    auto *logo = new QSvgWidget(QStringLiteral(":/assets/brand_logo.svg"), this);
    logo->setFixedSize(logo->sizeHint().scaled(QSize(220, 80), Qt::KeepAspectRatio));

    auto *column = new QVBoxLayout(this);
    column->addStretch();
    column->addWidget(logo, 0, Qt::AlignCenter);
    column->addStretch();
}
