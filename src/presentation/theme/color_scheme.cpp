#include "presentation/theme/color_scheme.h"

#include "presentation/theme/cam16.h"
#include "presentation/theme/tonal_palette.h"

#include <algorithm>

ColorScheme ColorScheme::lightFromSeed(QRgb seed)
{
    const Cam16::Appearance cam = Cam16::fromArgb(seed);
    const TonalPalette primary(cam.hue, std::max(48.0, cam.chroma));
    const TonalPalette secondary(cam.hue, 16.0);
    const TonalPalette tertiary(cam.hue + 60.0, 24.0);
    const TonalPalette neutral(cam.hue, 4.0);
    const TonalPalette neutralVariant(cam.hue, 8.0);
    const TonalPalette error(25.0, 84.0);

    return ColorScheme{
        .primary = primary.tone(40),
        .onPrimary = primary.tone(100),
        .primaryContainer = primary.tone(90),
        .onPrimaryContainer = primary.tone(10),
        .secondary = secondary.tone(40),
        .onSecondary = secondary.tone(100),
        .secondaryContainer = secondary.tone(90),
        .onSecondaryContainer = secondary.tone(10),
        .tertiary = tertiary.tone(40),
        .onTertiary = tertiary.tone(100),
        .tertiaryContainer = tertiary.tone(90),
        .onTertiaryContainer = tertiary.tone(10),
        .error = error.tone(40),
        .onError = error.tone(100),
        .errorContainer = error.tone(90),
        .onErrorContainer = error.tone(10),
        .background = neutral.tone(99),
        .onBackground = neutral.tone(10),
        .surface = neutral.tone(99),
        .onSurface = neutral.tone(10),
        .surfaceVariant = neutralVariant.tone(90),
        .onSurfaceVariant = neutralVariant.tone(30),
        .outline = neutralVariant.tone(50),
        .outlineVariant = neutralVariant.tone(80),
        .shadow = neutral.tone(0),
        .scrim = neutral.tone(0),
        .inverseSurface = neutral.tone(20),
        .onInverseSurface = neutral.tone(95),
        .inversePrimary = primary.tone(80),
    };
}
