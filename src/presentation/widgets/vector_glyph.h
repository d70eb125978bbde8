#pragma once

#include <QColor>
#include <QIcon>
#include <QRectF>

class QPainter;

// The small line icons of the timer views, drawn as vectors so they stay sharp at any size
// and take any colour.
enum class VectorGlyph { refresh, pause, play, close, expand, check, coffeeCup, hourglass };

void paintVectorGlyph(QPainter &painter, VectorGlyph glyph, const QRectF &box, const QColor &colour);

// The glyph as an icon for buttons that paint a QIcon; dimmed when disabled.
QIcon vectorGlyphIcon(VectorGlyph glyph, const QColor &colour);
