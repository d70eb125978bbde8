#pragma once

// Brings the tracker's main window forward when another application holds the foreground.
class DesktopForeground {
public:
    virtual ~DesktopForeground() = default;

    // Forces the main window into the foreground, restoring it when minimised.
    virtual void activate() = 0;
    // Re-asserts the main window above other windows without activating it.
    virtual void keepOverlayAboveSystemBars() = 0;
    virtual void setAboveSystemBars(bool value) = 0;
    virtual void releaseOverlayLevel() = 0;
};
