#pragma once

#include "core/desktop/desktop_window.h"
#include "core/desktop/display_source.h"

#include <memory>

class QWidget;

// The platform side of the application's one top-level window.
namespace MainWindowFactory {

// Drives `window`, which must outlive the result.
std::unique_ptr<DesktopWindow> createDesktopWindowFor(QWidget &window);
std::unique_ptr<DisplaySource> createDisplaySourceFor();

} // namespace MainWindowFactory
