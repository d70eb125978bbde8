#include "presentation/widgets/attendance/attendance_dialog_surface.h"

#include "presentation/theme/app_theme.h"

#include <QPainter>
#include <QVBoxLayout>

AttendanceDialogSurface::AttendanceDialogSurface(const AppTheme &theme, const QString &name, QWidget *parent)
    : QWidget(parent)
    , _theme(theme)
    , _column(new QVBoxLayout(this))
{
    setAccessibleName(name);
    theme.bind(this, [this] {
        const int padding = _theme.length(DesignSizes::kDialogPadding);
        _column->setContentsMargins(padding, padding, padding, padding);
        _column->setSpacing(_theme.length(DesignSizes::kSpacing * 2));
        update();
    });
}

void AttendanceDialogSurface::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(_theme.scheme().surface));
    const qreal radius = _theme.scale().scaled(DesignSizes::kDialogRadius);
    painter.drawRoundedRect(rect(), radius, radius);
}
