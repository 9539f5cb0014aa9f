#include "TFont.h"

QFont TFont::ToQFont() const
{
    QFont font(Name);
    // The height in pixels, as the layout measures it; hinting and smoothing
    // stay as the platform sets them.
    font.setPixelSize(Height);
    font.setBold(Bold);
    return font;
}

int TextHeight(const TFont& font)
{
    return (font.Height * 6 + 4) / 5;
}
