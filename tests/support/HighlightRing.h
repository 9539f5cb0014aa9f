#pragma once

// What the keyboard highlight must look like around a control, checked the
// same way on the bare form and on the console's window: two bands, 2 px of
// one colour next to the control and 1 px of another outside it, and no
// other pixel of the window changed.

#include <QColor>
#include <QImage>
#include <QRect>

#include <gtest/gtest.h>

#include <sstream>

struct TRingBands {
    QColor Inner; // the 2 px next to the control
    QColor Outer; // the 1 px outside them
};

// `before` and `after` are grabs of the window without and with the ring
// around `control` (window coordinates).
inline ::testing::AssertionResult RingAroundControl(
    const QImage& before, const QImage& after, const QRect& control, TRingBands* bands = nullptr)
{
    const QRect ring = control.adjusted(-3, -3, 3, 3);
    const QRect inner = control.adjusted(-2, -2, 2, 2);
    const TRingBands found { after.pixelColor(inner.topLeft()), after.pixelColor(ring.topLeft()) };
    if (found.Inner == found.Outer)
        return ::testing::AssertionFailure() << "the two bands have one colour";
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x) {
            const QPoint at(x, y);
            std::ostringstream where;
            where << x << "," << y;
            if (control.contains(at) || !ring.contains(at)) {
                if (after.pixel(at) != before.pixel(at))
                    return ::testing::AssertionFailure() << where.str() << " changed outside the ring";
            } else if (after.pixelColor(at) != (inner.contains(at) ? found.Inner : found.Outer)) {
                return ::testing::AssertionFailure() << where.str() << " is not the ring's colour";
            }
        }
    if (bands)
        *bands = found;
    return ::testing::AssertionSuccess();
}
