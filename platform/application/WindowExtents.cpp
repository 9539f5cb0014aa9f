/*
 * Picks out calls for window extents and computes their answer.
 */
#include "WindowExtents.h"

bool AsksWindowExtents(const QString& interface, const QString& member, const QVariantList& arguments)
{
    return interface == QLatin1String("org.a11y.atspi.Component") && member == QLatin1String("GetExtents")
        && arguments.size() == 1 && arguments.front().toUInt() == rcWindow;
}

QRect WindowExtents(const QRect& object, const QRect& window)
{
    // Moves without resizing: (110, 70) in a window at (100, 50) becomes (10, 20).
    return object.translated(-window.topLeft());
}
