#include "infrastructure/platform/qt_display_source.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace {

DisplayInfo describe(const QScreen &screen)
{
    const QRect available = screen.availableGeometry();
    return DisplayInfo{QSizeF(screen.geometry().size()), QPointF(available.topLeft()), QSizeF(available.size()),
                       screen.devicePixelRatio()};
}

} // namespace

std::vector<DisplayInfo> QtDisplaySource::allDisplays() const
{
    QList<QScreen *> screens = QGuiApplication::screens();
    std::stable_sort(screens.begin(), screens.end(), [](const QScreen *a, const QScreen *b) {
        const QPoint pa = a->geometry().topLeft();
        const QPoint pb = b->geometry().topLeft();
        return pa.x() != pb.x() ? pa.x() < pb.x() : pa.y() < pb.y();
    });
    std::vector<DisplayInfo> displays;
    for (const QScreen *screen : screens) {
        displays.push_back(describe(*screen));
    }
    return displays;
}

DisplayInfo QtDisplaySource::primaryDisplay() const
{
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        return describe(*screen);
    }
    return DisplayInfo{};
}
