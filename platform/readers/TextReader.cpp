#include "TextReader.h"

#include "TControl.h"
#include "TextBoundaries.h"

#include <algorithm>

namespace {

QString Piece(const QString& shown, int offset, QAccessible::TextBoundaryType boundary, TTextSide side,
    int* startOffset, int* endOffset)
{
    const TTextRange piece = TextPiece(shown, offset, boundary, side);
    *startOffset = piece.Start;
    *endOffset = piece.End;
    return shown.mid(piece.Start, piece.End - piece.Start);
}

} // namespace

void* TTextReader::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return TControlReader::interface_cast(type);
}

QString TTextReader::text(int startOffset, int endOffset) const
{
    const QString shown = ShownText();
    startOffset = std::clamp(startOffset, 0, static_cast<int>(shown.size()));
    endOffset = endOffset < 0 ? static_cast<int>(shown.size())
                              : std::clamp(endOffset, startOffset, static_cast<int>(shown.size()));
    return shown.mid(startOffset, endOffset - startOffset);
}

QString TTextReader::textBeforeOffset(
    int offset, QAccessible::TextBoundaryType boundary, int* startOffset, int* endOffset) const
{
    return Piece(ShownText(), offset, boundary, tsBefore, startOffset, endOffset);
}

QString TTextReader::textAtOffset(
    int offset, QAccessible::TextBoundaryType boundary, int* startOffset, int* endOffset) const
{
    return Piece(ShownText(), offset, boundary, tsAt, startOffset, endOffset);
}

QString TTextReader::textAfterOffset(
    int offset, QAccessible::TextBoundaryType boundary, int* startOffset, int* endOffset) const
{
    return Piece(ShownText(), offset, boundary, tsAfter, startOffset, endOffset);
}

QRect TTextReader::characterRect(int offset) const
{
    return Drawn().CharacterRect(offset).translated(Control().mapToGlobal(QPoint(0, 0)));
}

int TTextReader::offsetAtPoint(const QPoint& point) const
{
    return Drawn().OffsetAt(Control().mapFromGlobal(point));
}

QString TTextReader::attributes(int, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    return Drawn().Attributes();
}
