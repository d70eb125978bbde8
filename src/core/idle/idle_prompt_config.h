#pragma once

#include <QString>

#include <chrono>

// The idle thresholds and the idle prompt's countdown. The testing server gets short timings so
// that the whole idle sequence can be tried in seconds; every read follows the current choice.
namespace IdlePromptConfig {

std::chrono::seconds idleThreshold();
std::chrono::seconds approachingIdleThreshold();
std::chrono::seconds promptCountdown();
int promptCountdownSeconds();
// `idleThreshold` in words: "15 seconds", "5 minutes".
QString idleThresholdLabel();
QString thresholdLabelFor(std::chrono::seconds threshold);

// Credited to or deducted from the last finished chunk after an idle prompt, whatever the timings.
inline constexpr std::chrono::seconds idleBuffer{300};

} // namespace IdlePromptConfig
