#pragma once

#include <QWidget>

class AppTheme;

// A round badge with a symbol from the font: the small icons of lists and cards. The symbol
// and the badge are drawn in `colour`, the disc at a fraction of its strength.
class GlyphBadge : public QWidget {
    Q_OBJECT

public:
    GlyphBadge(const AppTheme &theme, QChar symbol, QRgb colour, qreal designSize, QWidget *parent = nullptr);

    QChar symbol() const { return _symbol; }
    QRgb colour() const { return _colour; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QChar _symbol;
    QRgb _colour;
};
