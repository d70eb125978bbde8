#pragma once

// A pointer move is real input only when it ends 8 pixels or more (squared distance above 63)
// from the reference point, so the jitter of a resting mouse never keeps the user active.
// Plain arithmetic: the Windows hooks share it without Qt.
constexpr bool pointerTravelsFar(long long dx, long long dy)
{
    return dx * dx + dy * dy > 63;
}
