#pragma once

#include <QString>

// Tiles that fill a gallery of this size, four to a row, plus one row so it can scroll;
// 20 while the gallery has no size yet.
int screenshotPageSizeFor(int width, int height);

// "1023 B", "1.5 KB", "1.0 MB".
QString formatFileSize(qint64 bytes);
