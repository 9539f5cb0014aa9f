/*
 * Answers a reader's questions about a control's text from two sources: the shown string for
 * characters and pieces, and the drawn layout for places and attributes. Both are asked for anew
 * on each call, so nothing here can go stale. Offsets count QString's UTF-16 units, and points are
 * turned between screen and control coordinates on the way.
 */
#include "TextReader.h"

#include "TControl.h"
#include "TextBoundaries.h"

#include <QFontInfo>

#include <algorithm>

namespace {

// Shared by the three piece queries, which differ only in `side`; both out pointers must be valid.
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
    // The cast is needed because the text interface is a second base at its own address, and a
    // void* carries no type to adjust it by later.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return TControlReader::interface_cast(type);
}

// For "Hello", (2, -1) gives "llo", (-4, 2) gives "He", and (3, 1) gives an empty string because
// the end is never cut below the start.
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
    // The layout is in the control's own coordinates, so the rectangle is moved by the screen
    // position of the control's top left corner; offsetAtPoint goes the other way.
    return Drawn().CharacterRect(offset).translated(Control().mapToGlobal(QPoint(0, 0)));
}

QString TextAttributes(const TDrawnText& drawn)
{
    const auto rgb = [](const QColor& color) {
        return QStringLiteral("rgb(%1,%2,%3)").arg(color.red()).arg(color.green()).arg(color.blue());
    };
    // The font as it is drawn: the family fontconfig chose, and the size in
    // points at the layout's 96 dpi.
    const QFontInfo info(drawn.Font);
    QString family = info.family();
    // The backslash must come first, or the ones added before the other characters would
    // themselves be doubled.
    for (const char* special : { "\\", ":", ";", ",", "=", "\"" })
        family.replace(QLatin1String(special), QLatin1String("\\") + QLatin1String(special));
    // A font 16 pixels high is given as 12 points.
    const qreal points = info.pixelSize() * 72.0 / 96.0;
    // The weight is reduced to two values: anything above Normal, Medium included, reads as 700,
    // the rest as 400.
    return QStringLiteral("font-family:\"%1\";font-size:%2pt;font-weight:%3;color:%4;background-color:%5;")
        .arg(family, QString::number(points), QString::number(info.weight() > QFont::Normal ? 700 : 400),
            rgb(drawn.Color), rgb(drawn.Background));
}

int TTextReader::offsetAtPoint(const QPoint& point) const
{
    return Drawn().OffsetAt(Control().mapFromGlobal(point));
}

QString TTextReader::attributes(int, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    return TextAttributes(Drawn());
}
