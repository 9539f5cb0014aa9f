#pragma once

// A window reads as a frame named by its caption, as every top-level window
// is to a reader; Qt's AT-SPI bridge also takes the frame as the origin of
// the window coordinates of everything inside it.

#include "ReaderContainer.h"
#include "TForm.h"

class TWindowReader final : public TReaderContainer {
public:
    explicit TWindowReader(TForm* form)
        : TReaderContainer(form, QAccessible::Window)
    {
    }
};
