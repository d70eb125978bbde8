#pragma once

#include "data/datasources/platform/device_usage.h"
#include "domain/entities/foreground_window_info.h"

#include <optional>

// Decides whether the user is in a meeting: a meeting in the foreground, or a call holding the
// microphone. Texts are matched by lower-case substring against fixed word lists; nothing
// here raises, and what is missing simply does not match.
namespace MeetingDetector {

bool isMeeting(const std::optional<ForegroundWindowInfo> &window);
bool isMicMeeting(const MicrophoneUsage &usage, const std::optional<ForegroundWindowInfo> &window);

} // namespace MeetingDetector
