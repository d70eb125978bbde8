#pragma once

#include "core/desktop/desktop_overlay_corners.h"
#include "infrastructure/windows/win32/window_corners.h"

// Small rounded corners for the floating overlay, the system's own otherwise (Windows 11;
// older versions refuse the attribute and keep their corners).
class WindowsWindowCorners final : public DesktopOverlayCorners {
public:
    void roundForOverlay() override { _corners.roundForOverlay(); }
    void reset() override { _corners.reset(); }

private:
    win32::WindowCorners _corners;
};
