#pragma once

// How a control draws its text: the lines, the font and colours, and the box
// each line is aligned in. The control paints from this description and a
// screen reader learns from the same one where each character lies, so what
// is read and what is seen cannot drift apart.
//
// Line i is aligned in the box of Area's width and LineHeight's height that
// starts i line heights below Area's top; one line may take the whole area.
// The text a reader gets is the lines joined by line feeds: a line feed has
// no width and lies at the end of its line.

#include <QColor>
#include <QFont>
#include <QRect>
#include <QStringList>

class QPainter;

// An offset into a text of that length: -1 is the end of the text, and any
// other offset is clamped into 0..length.
int TextOffset(int offset, int length);

struct TDrawnText {
    QStringList Lines;
    QFont Font;
    QColor Color;
    QColor Background;
    QRect Area; // in the control's coordinates
    int LineHeight = 0;
    Qt::Alignment Alignment = Qt::AlignCenter;

    // Paints every line, clipped to the area.
    void Draw(QPainter& painter) const;

    // Where the character at `offset` lies, in the control's coordinates.
    // An offset is clamped into the text (-1 is its end); the end of the
    // text has no width and lies after the last character.
    QRect CharacterRect(int offset) const;

    // The offset of the character drawn at `point` (control coordinates), or
    // -1 where no character lies.
    int OffsetAt(QPoint point) const;
};
