#pragma once

#include <QPointF>
#include <QSizeF>

#include <optional>
#include <vector>

// One display as the platform enumerates it, in that display's own logical units: multiplying
// by `scaleFactor` gives physical pixels.
struct DisplayInfo {
    // The full size; its origin is the visible origin.
    QSizeF size;
    // The work area (without panels and taskbars), when the platform knows it.
    std::optional<QPointF> visibleOrigin;
    std::optional<QSizeF> visibleSize;
    // Absent or non-positive when the platform does not say.
    std::optional<double> scaleFactor;
};

// The displays of the desktop.
class DisplaySource {
public:
    virtual ~DisplaySource() = default;

    // Every display, always in the same order.
    virtual std::vector<DisplayInfo> allDisplays() const = 0;
    virtual DisplayInfo primaryDisplay() const = 0;
};
