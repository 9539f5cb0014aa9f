#pragma once

// A picture the mouse does something with (a click or release handler, or a
// pop-up menu) reads as a push button, any other as a graphic.

#include "ControlReader.h"
#include "TImage.h"

class TImageReader final : public TControlReader {
public:
    explicit TImageReader(TImage* image)
        : TControlReader(image)
    {
    }

    QAccessible::Role role() const override
    {
        return Presses() || ShowsMenu() ? QAccessible::Button : QAccessible::Graphic;
    }
};
