#pragma once

#include <chrono>
#include <optional>

class Clock;

// The hidden way to the server menu: four quick taps on the logo and a long press, the press
// before, among or after the taps. A tap more than a second after the one before starts the
// count again and forgets a long press seen so far.
class ServerMenuGesture {
public:
    static constexpr int kTaps = 4;
    static constexpr std::chrono::seconds kTapGap{1};

    explicit ServerMenuGesture(const Clock &clock);

    // True when the menu is to open now.
    bool tap();
    bool longPress();

private:
    void reset();

    const Clock &_clock;
    int _taps = 0;
    bool _longPressSeen = false;
    std::optional<std::chrono::microseconds> _lastTap;
};
