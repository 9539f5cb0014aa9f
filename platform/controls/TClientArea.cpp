#include "TClientArea.h"

TClientArea::TClientArea()
{
    setAutoFillBackground(true);
    // Right-button events go to the controls as plain presses and releases;
    // each control opens its own pop-up menu on the release.
    setContextMenuPolicy(Qt::PreventContextMenu);
    SetFont(FFont);
}

void TClientArea::SetFont(const TFont& font)
{
    FFont = font;
    setFont(font.ToQFont());
}
