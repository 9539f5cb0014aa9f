#include "DrawnText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <vector>

namespace {

QRectF LineBox(const TDrawnText& drawn, int line)
{
    return QRectF(
        drawn.Area.left(), drawn.Area.top() + line * drawn.LineHeight, drawn.Area.width(), drawn.LineHeight);
}

// Where each offset of the text lies: one rectangle per character, line
// feeds included, and one for the end of the text.
std::vector<QRect> OffsetRects(const TDrawnText& drawn)
{
    std::vector<QRect> rects;
    const QFontMetricsF metrics(drawn.Font);
    for (int line = 0; line < drawn.Lines.size(); ++line) {
        const QString& text = drawn.Lines.at(line);
        // Placed by the same text formatting the painter's drawText uses.
        const QRectF placed = metrics.boundingRect(LineBox(drawn, line), int(drawn.Alignment), text);
        QTextLayout layout(text, drawn.Font);
        layout.beginLayout();
        QTextLine shaped = layout.createLine();
        layout.endLayout();
        const int top = qRound(placed.top());
        const int height = qRound(placed.bottom()) - top;
        const auto edge = [&](int offset) { return qRound(placed.left() + shaped.cursorToX(offset)); };
        for (int offset = 0; offset < text.size(); ++offset)
            rects.emplace_back(edge(offset), top, edge(offset + 1) - edge(offset), height);
        // The line feed, or the end of the text, stands after the last character.
        rects.emplace_back(edge(static_cast<int>(text.size())), top, 0, height);
    }
    if (rects.empty())
        rects.emplace_back(drawn.Area.center().x(), drawn.Area.top(), 0, 0);
    return rects;
}

} // namespace

int TextOffset(int offset, int length)
{
    if (offset == -1)
        return length;
    return std::clamp(offset, 0, length);
}

void TDrawnText::Draw(QPainter& painter) const
{
    painter.setFont(Font);
    painter.setPen(Color);
    for (int line = 0; line < Lines.size(); ++line)
        painter.drawText(LineBox(*this, line), int(Alignment), Lines.at(line));
}

QRect TDrawnText::CharacterRect(int offset) const
{
    const std::vector<QRect> rects = OffsetRects(*this);
    // The end of the text is the last entry; every line feed has its own.
    return rects.at(static_cast<std::size_t>(TextOffset(offset, static_cast<int>(rects.size()) - 1)));
}

int TDrawnText::OffsetAt(QPoint point) const
{
    const std::vector<QRect> rects = OffsetRects(*this);
    for (std::size_t offset = 0; offset + 1 < rects.size(); ++offset)
        if (rects[offset].contains(point))
            return static_cast<int>(offset);
    return -1;
}
