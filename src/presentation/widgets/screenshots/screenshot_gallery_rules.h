#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

// Tiles that fill a gallery of this size, four to a row, plus one row so it can scroll;
// 20 while the gallery has no size yet.
int screenshotPageSizeFor(int width, int height);

// "1023 B", "1.5 KB", "1.0 MB".
QString formatFileSize(qint64 bytes);

// "Dec 15, 2026 2:05:09 PM" or "15 Dec 2026 14:05:09": the locale's abbreviated date and its
// clock, with seconds.
QString formatCaptureTime(const QDateTime &capturedAt, const QLocale &locale = QLocale());
