#pragma once

// The ground the controls of a window are placed on: it holds the window's
// font, which a control placed on it takes unless given another.

#include "TFont.h"

#include <QWidget>

class TClientArea final : public QWidget {
    Q_OBJECT

public:
    TClientArea();
    Q_DISABLE_COPY_MOVE(TClientArea)

    void SetFont(const TFont& font);
    const TFont& Font() const { return FFont; }

private:
    TFont FFont;
};
