#include "TFont.h"

QFont TFont::ToQFont() const
{
    QFont font(Name);
    font.setPixelSize(Height);
    font.setBold(Bold);
    // Exact pixel sizes and no hinting tricks: the layout is measured in pixels.
    font.setStyleStrategy(QFont::PreferDefault);
    return font;
}

int TextHeight(const TFont& font)
{
    return (font.Height * 6 + 4) / 5;
}
