#include "infrastructure/platform/main_window_factory.h"

#include "infrastructure/platform/qt_display_source.h"

#if defined(Q_OS_WIN)
#error "the Windows main window is not built yet"
#else
#include "infrastructure/linux/x11_desktop_window.h"
#endif

namespace MainWindowFactory {

std::unique_ptr<DesktopWindow> createDesktopWindowFor(QWidget &window)
{
    return std::make_unique<X11DesktopWindow>(window);
}

std::unique_ptr<DisplaySource> createDisplaySourceFor() { return std::make_unique<QtDisplaySource>(); }

} // namespace MainWindowFactory
