#include "TextBoundaries.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr QAccessible::TextBoundaryType Char = QAccessible::CharBoundary;
constexpr QAccessible::TextBoundaryType Word = QAccessible::WordBoundary;
constexpr QAccessible::TextBoundaryType Sentence = QAccessible::SentenceBoundary;
constexpr QAccessible::TextBoundaryType Line = QAccessible::LineBoundary;
constexpr QAccessible::TextBoundaryType Paragraph = QAccessible::ParagraphBoundary;
constexpr QAccessible::TextBoundaryType Whole = QAccessible::NoBoundary;

TEST(TextBoundaries, PiecesAtBeforeAndAfterAnOffset)
{
    struct Case {
        QString Text;
        int Offset;
        QAccessible::TextBoundaryType Boundary;
        TTextSide Side;
        TTextRange Expected;
    };
    const Case cases[] = {
        // A display's number: the character, and the word, at each offset.
        { "15", 0, Char, tsAt, { 0, 1 } },
        { "15", 1, Char, tsAt, { 1, 2 } },
        { "15", 2, Char, tsAt, { 2, 2 } }, // no character at the end
        { "15", 1, Char, tsBefore, { 0, 1 } },
        { "15", 2, Char, tsBefore, { 1, 2 } },
        { "15", 0, Char, tsBefore, { 0, 0 } },
        { "15", 0, Char, tsAfter, { 1, 2 } },
        { "15", 1, Char, tsAfter, { 1, 1 } },
        { "15", 1, Word, tsAt, { 0, 2 } },
        { "15", 2, Line, tsAt, { 0, 2 } }, // the end lies in the last line
        { "15", 0, Whole, tsAt, { 0, 2 } },
        { "15", 1, Whole, tsBefore, { 1, 1 } },
        // The questions that once never returned, and offsets past both ends.
        { "0", 1, Word, tsAt, { 1, 1 } },
        { "0", -1, Word, tsAt, { 1, 1 } }, // -1 is the end
        { "0", -1, Word, tsBefore, { 0, 1 } },
        { "0", -2, Word, tsAt, { 0, 1 } }, // clamped to the start
        { "0", 7, Char, tsBefore, { 0, 1 } }, // clamped to the end
        { "0", 7, Line, tsAfter, { 1, 1 } },
        { "", 0, Word, tsAt, { 0, 0 } },
        { "", -1, Line, tsAt, { 0, 0 } },
        { "", 3, Char, tsBefore, { 0, 0 } },
        // Words with the run of spaces between them as a piece of its own.
        { "15 abc", 2, Word, tsAt, { 2, 3 } },
        { "15 abc", 4, Word, tsAt, { 3, 6 } },
        { "15 abc", 0, Word, tsAfter, { 2, 3 } },
        { "15 abc", 4, Word, tsBefore, { 2, 3 } },
        { "15 abc. Next", 9, Sentence, tsAt, { 8, 12 } },
        { "15 abc. Next", 9, Sentence, tsBefore, { 0, 8 } },
        // Lines include their line feed; after a final one an empty line begins.
        { "a\nb\n", 1, Line, tsAt, { 0, 2 } },
        { "a\nb\n", 2, Line, tsAt, { 2, 4 } },
        { "a\nb\n", 4, Line, tsAt, { 4, 4 } },
        { "a\nb\n", 2, Line, tsAfter, { 4, 4 } },
        { "a\nb\n", 4, Paragraph, tsBefore, { 2, 4 } },
        { "a\nb", 0, Paragraph, tsAfter, { 2, 3 } },
        // A letter with its combining mark is one character.
        { QString::fromUtf8("e\u0301x"), 1, Char, tsAt, { 0, 2 } },
        { QString::fromUtf8("e\u0301x"), 0, Char, tsAfter, { 2, 3 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text.toStdString() + " at " + std::to_string(c.Offset) + ", boundary "
            + std::to_string(c.Boundary) + ", side " + std::to_string(c.Side));
        EXPECT_EQ(TextPiece(c.Text, c.Offset, c.Boundary, c.Side), c.Expected);
    }
}

// Whatever the text and offset: a range within the text, and the piece "at"
// an offset inside the text holds it.
TEST(TextBoundaries, EveryOffsetGivesARangeWithinTheText)
{
    const QString texts[] = { "", "0", "15", " 7 ", "a\n\nb", "Hello, world. Again!\n", "\n" };
    for (const QString& text : texts)
        for (int offset = -3; offset <= text.size() + 3; ++offset)
            for (auto boundary : { Char, Word, Sentence, Line, Paragraph, Whole })
                for (TTextSide side : { tsBefore, tsAt, tsAfter }) {
                    const TTextRange range = TextPiece(text, offset, boundary, side);
                    SCOPED_TRACE(text.toStdString() + " at " + std::to_string(offset));
                    EXPECT_TRUE(0 <= range.Start && range.Start <= range.End && range.End <= text.size());
                    if (side == tsAt && offset >= 0 && offset < text.size()) {
                        EXPECT_TRUE(range.Start <= offset && offset < range.End)
                            << range.Start << ".." << range.End << " boundary " << boundary;
                    }
                }
}

} // namespace
