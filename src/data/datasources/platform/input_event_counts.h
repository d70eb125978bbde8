#pragma once

// Keyboard and mouse events counted over some span of time.
struct InputEventCounts {
    int keyboardEvents = 0;
    int mouseEvents = 0;

    bool operator==(const InputEventCounts &) const = default;
};
