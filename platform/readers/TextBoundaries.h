#pragma once

// Where a screen reader's pieces of a shown text begin and end: the
// character, word, sentence, line or paragraph at, before or after an
// offset. Plain functions of the text, with the meaning Qt's read-only text
// widgets give them:
//
// - characters are what the user sees as one (a base with its marks);
// - words and sentences are the items Unicode's rules cut the text into,
//   and the runs of spaces or punctuation between them are pieces too;
// - a line, and likewise a paragraph, runs to and includes its line feed;
//   after a final line feed an empty last line begins;
// - the whole text is the one piece of "no boundary".
//
// Every offset gets an answer at once: -1 stands for the end of the text and
// any other offset is clamped into 0..length. Where there is no piece (before
// the first, after the last, a character at the end) the answer is the empty
// range at that clamped offset. A range always lies within the text.

#include "DrawnText.h"

#include <QAccessible>
#include <QString>

enum TTextSide { tsBefore, tsAt, tsAfter };

struct TTextRange {
    int Start = 0;
    int End = 0;

    bool operator==(const TTextRange&) const = default;
};

// The piece of `text` at, before or after `offset`.
TTextRange TextPiece(const QString& text, int offset, QAccessible::TextBoundaryType boundary, TTextSide side);
