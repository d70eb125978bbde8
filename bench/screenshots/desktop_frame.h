#pragma once

#include "core/utils/capture_frame.h"

#include <QString>

// A desktop as a user's screen shows it: a wallpaper, an editor full of source code, a
// terminal full of log lines, a file list and a panel, rendered by Qt's own widgets at
// `width` × `height` into BGRA pixels. Larger screens hold more windows of the same text
// size. `sourceDir` supplies the text.
RawBgraCaptureFrame renderDesktopFrame(int width, int height, const QString &sourceDir);
