#pragma once

#include <QRgb>

// The meanings the attendance card gives its colours.
namespace AttendanceColors {

inline constexpr QRgb kClockedIn = 0xFF00837E;  // teal
inline constexpr QRgb kBreak = 0xFFEF6C00;      // orange
inline constexpr QRgb kWork = 0xFF2E7D32;       // green: work and completion
inline constexpr QRgb kClockOut = 0xFFD32F2F;   // red: clock-out and overtime
inline constexpr QRgb kInactive = 0xFF9E9E9E;   // grey
inline constexpr QRgb kTrack = 0xFFE6E8EB;      // a ring's empty track
inline constexpr QRgb kWarning = 0xFFFFA000;    // amber
inline constexpr QRgb kScreen = 0xFFF3F4F6;     // light grey behind the card
inline constexpr QRgb kText = 0xFF1F2937;
inline constexpr QRgb kMutedText = 0xFF6B7280;

} // namespace AttendanceColors
