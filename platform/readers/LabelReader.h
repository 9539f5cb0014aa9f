#pragma once

// A label reads as static text: its caption, which is also its name. It
// offers no text interface: the caption is all there is to read.

#include "ControlReader.h"
#include "TLabel.h"

class TLabelReader final : public TControlReader {
public:
    explicit TLabelReader(TLabel* label)
        : TControlReader(label, QAccessible::StaticText)
    {
    }

    std::optional<QString> Shown() const override { return Label().Caption(); }

private:
    const TLabel& Label() const { return static_cast<const TLabel&>(Control()); }
    QString OwnName() const override { return Label().Caption(); }
};
