#pragma once

// The corner shape of the main window: small rounded corners for the floating overlay, the
// system's own otherwise. Only Windows lets an application choose; elsewhere the window
// manager decides and both calls do nothing.
class DesktopOverlayCorners {
public:
    void roundForOverlay() {}
    void reset() {}
};
