#include "TextBoundaries.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <vector>

namespace {

// The pieces of the text, in order, each as its start and end.
using TPieces = std::vector<TTextRange>;

// Pieces cut where Unicode's rules of that kind find a boundary. Words and
// sentences are cut only where an item starts or ends, so that a run of
// spaces between two words is one piece.
TPieces FinderPieces(const QString& text, QTextBoundaryFinder::BoundaryType type)
{
    const auto length = static_cast<int>(text.size());
    std::vector<int> cuts { 0 };
    QTextBoundaryFinder finder(type, text);
    const auto items = QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem;
    // toNextBoundary() gives -1 once the end is passed; a position only ever
    // grows, so this ends after at most length + 1 steps.
    for (auto at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary())
        if (type == QTextBoundaryFinder::Grapheme || (finder.boundaryReasons() & items) || at == length)
            cuts.push_back(static_cast<int>(at));
    if (cuts.back() != length)
        cuts.push_back(length);

    TPieces pieces;
    for (std::size_t i = 1; i < cuts.size(); ++i)
        pieces.push_back({ cuts[i - 1], cuts[i] });
    return pieces;
}

// Lines end after their line feed; there is always at least one line.
TPieces LinePieces(const QString& text)
{
    TPieces pieces;
    int start = 0;
    for (int i = 0; i < text.size(); ++i)
        if (text.at(i) == QLatin1Char('\n')) {
            pieces.push_back({ start, i + 1 });
            start = i + 1;
        }
    pieces.push_back({ start, static_cast<int>(text.size()) });
    return pieces;
}

} // namespace

TTextRange TextPiece(const QString& text, int offset, QAccessible::TextBoundaryType boundary, TTextSide side)
{
    const int length = static_cast<int>(text.size());
    const int at = TextOffset(offset, length);
    const TTextRange nothing { at, at };

    TPieces pieces;
    switch (boundary) {
    case QAccessible::CharBoundary:
        pieces = FinderPieces(text, QTextBoundaryFinder::Grapheme);
        break;
    case QAccessible::WordBoundary:
        pieces = FinderPieces(text, QTextBoundaryFinder::Word);
        break;
    case QAccessible::SentenceBoundary:
        pieces = FinderPieces(text, QTextBoundaryFinder::Sentence);
        break;
    case QAccessible::LineBoundary:
    case QAccessible::ParagraphBoundary:
        pieces = LinePieces(text);
        break;
    case QAccessible::NoBoundary:
    default:
        return side == tsAt ? TTextRange { 0, length } : nothing;
    }

    // The piece holding the offset. The end of the text lies in the last
    // line, but after the last character, word and sentence: there the
    // index is one past the last piece.
    const bool lines = boundary == QAccessible::LineBoundary || boundary == QAccessible::ParagraphBoundary;
    const auto holding = std::ranges::find_if(
        pieces, [at](const TTextRange& piece) { return piece.Start <= at && at < piece.End; });
    auto index = static_cast<std::ptrdiff_t>(holding - pieces.begin());
    if (holding == pieces.end() && lines)
        index = static_cast<std::ptrdiff_t>(pieces.size()) - 1;

    const auto count = static_cast<std::ptrdiff_t>(pieces.size());
    switch (side) {
    case tsBefore:
        return index > 0 ? pieces[static_cast<std::size_t>(index - 1)] : nothing;
    case tsAt:
        return index < count ? pieces[static_cast<std::size_t>(index)] : nothing;
    case tsAfter:
        return index + 1 < count ? pieces[static_cast<std::size_t>(index + 1)] : nothing;
    }
    return nothing;
}
