#pragma once

// A speed button reads as a push button whose text is its caption.

#include "TSpeedButton.h"
#include "TextReader.h"

class TSpeedButtonReader final : public TTextReader {
public:
    explicit TSpeedButtonReader(TSpeedButton* button)
        : TTextReader(button, QAccessible::Button)
    {
    }

    std::optional<QString> Shown() const override { return Button().Caption(); }
    TDrawnText Drawn() const override { return Button().DrawnText(); }

private:
    const TSpeedButton& Button() const { return static_cast<const TSpeedButton&>(Control()); }
};
