#pragma once

// A memo reads as a read-only text of several lines, showing its lines.

#include "TMemo.h"
#include "TextReader.h"

class TMemoReader final : public TTextReader {
public:
    explicit TMemoReader(TMemo* memo)
        : TTextReader(memo, QAccessible::EditableText)
    {
    }

    std::optional<QString> Shown() const override { return Memo().Text(); }
    TDrawnText Drawn() const override { return Memo().DrawnText(); }

    QAccessible::State state() const override
    {
        QAccessible::State state = TTextReader::state();
        state.readOnly = true;
        state.multiLine = true;
        return state;
    }

private:
    const TMemo& Memo() const { return static_cast<const TMemo&>(Control()); }
};
