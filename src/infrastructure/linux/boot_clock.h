#pragma once

#include <chrono>

// Time since the machine booted, suspended time included (CLOCK_BOOTTIME): a user away while
// the machine slept has been idle all that time.
std::chrono::milliseconds millisecondsSinceBoot();
