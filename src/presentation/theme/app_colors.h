#pragma once

#include <QColor>

namespace AppColors {

inline constexpr QRgb kAccent = 0xFF00837E;
inline constexpr QRgb kFailureBackground = 0xFFF5F5F5;
inline constexpr QRgb kMutedText = 0xFF757575;

} // namespace AppColors
