#pragma once

#include "CameraCatalogue.h"

#include <QColor>
#include <QImage>

// The colours of every camera icon.
namespace IconColours {
inline const QColor Background { 223, 223, 222 };
inline const QColor Outline { 31, 26, 23 };
inline const QColor ActiveBody { 255, 245, 0 };
inline const QColor InactiveBody { 195, 195, 194 };
} // namespace IconColours

// Draws a camera icon exactly size.Width × size.Height: a body with a
// triangular lens pointing towards lens; pan/tilt cameras get three thin
// arrows around the body; inactive cameras are grey.
//
// Outside the drawing every pixel is exactly the background, and so is the
// bottom-left pixel (the window takes it as the transparent colour). Inside,
// pixels are exactly one of the colours above except a few shades along the
// edges, none of which equals the background.
QImage DrawIcon(TCameraKind kind, TLensDirection lens, TSize size);

// The console's own icon, `pixels` square: a pan/tilt camera as on the plan,
// in the same colours, on a transparent background.
QImage DrawApplicationIcon(int pixels);
