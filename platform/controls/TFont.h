#pragma once

// A font as the window's layout gives it: a family, a height in pixels at
// 96 dpi, bold or regular, and a colour.

#include <QColor>
#include <QFont>
#include <QString>

struct TFont {
    QString Name = QStringLiteral("Arial");
    int Height = 11; // pixels at 96 dpi
    bool Bold = false;
    QColor Color = Qt::black;

    QFont ToQFont() const;
};

// The height of a line of text in `font`, as labels size themselves: one
// fifth taller than the font's pixel height, rounded up (14 for 11 pixels,
// 16 for 13), so that labels cover the places the layout gives them.
int TextHeight(const TFont& font);
