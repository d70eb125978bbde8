#include "presentation/widgets/timer/mini_tracker_time_area.h"

#include <QPainter>

namespace {

constexpr int kTextInset = 8;
constexpr int kFontPixels = 18;
constexpr QRgb kBright = 0xFFFFFFFF;
constexpr QRgb kDimmed = 0xADFFFFFF;

QFont timeFont()
{
    QFont font(QStringLiteral("monospace"));
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(kFontPixels);
    font.setWeight(QFont::Bold); // monospace digits are tabular: the time does not jitter
    return font;
}

} // namespace

MiniTrackerTimeArea::MiniTrackerTimeArea(QWidget *parent)
    : PaintedWidget(parent)
{
    setFont(timeFont());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setMinimumWidth(0);
}

void MiniTrackerTimeArea::setTime(const QString &chronometer)
{
    if (chronometer == _time) {
        return;
    }
    _time = chronometer;
    update();
    announceValueChange();
}

void MiniTrackerTimeArea::setLabel(const QString &label)
{
    if (label != accessibleName()) {
        setAccessibleName(label);
    }
}

void MiniTrackerTimeArea::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setClipRect(rect());
    painter.setFont(font());
    // Split at the last ":" so the colon before the seconds is dimmed with them.
    const qsizetype split = _time.lastIndexOf(QLatin1Char(':'));
    const QString bright = split < 0 ? _time : _time.left(split);
    const QString dimmed = split < 0 ? QString() : _time.mid(split);
    const QFontMetrics metrics(font());
    const int baseline = (height() + metrics.ascent() - metrics.descent()) / 2;
    painter.setPen(QColor::fromRgba(kBright));
    painter.drawText(kTextInset, baseline, bright);
    painter.setPen(QColor::fromRgba(kDimmed));
    painter.drawText(kTextInset + metrics.horizontalAdvance(bright), baseline, dimmed);
}
