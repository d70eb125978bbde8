#pragma once

#include "core/desktop/display_source.h"

// The displays as Qt's screens report them: geometry, available geometry and device pixel
// ratio, ordered left to right, then top to bottom, so the order does not depend on which
// screen Qt happened to learn of first.
class QtDisplaySource final : public DisplaySource {
public:
    std::vector<DisplayInfo> allDisplays() const override;
    DisplayInfo primaryDisplay() const override;
};
