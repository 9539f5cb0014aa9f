#pragma once

// The reader of a control that offers the text it shows: read only, with no
// caret and no selection, and with the place of every character taken from
// the text as the control draws it.

#include "ControlReader.h"
#include "DrawnText.h"

// The reader's attributes of the whole of a drawn text, in the form Qt's
// text widgets give them: "name:value;" pairs.
QString TextAttributes(const TDrawnText& drawn);

class TTextReader : public TControlReader, public QAccessibleTextInterface {
public:
    using TControlReader::TControlReader;

    // How the control draws the text it shows.
    virtual TDrawnText Drawn() const = 0;

    void* interface_cast(QAccessible::InterfaceType type) override;

    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override { }
    void removeSelection(int) override { }
    void setSelection(int, int, int) override { }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override { }
    QString text(int startOffset, int endOffset) const override;
    using TControlReader::text;
    int characterCount() const override { return static_cast<int>(ShownText().size()); }

    // Qt's own answers to these loop for ever at the end of a text: every
    // piece is found here, at any offset, in a bounded number of steps.
    QString textBeforeOffset(
        int offset, QAccessible::TextBoundaryType boundary, int* startOffset, int* endOffset) const override;
    QString textAtOffset(
        int offset, QAccessible::TextBoundaryType boundary, int* startOffset, int* endOffset) const override;
    QString textAfterOffset(
        int offset, QAccessible::TextBoundaryType boundary, int* startOffset, int* endOffset) const override;

    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int, int) override { }

    // The whole text is drawn in one font and colour: one run.
    QString attributes(int, int* startOffset, int* endOffset) const override;

private:
    QString ShownText() const { return Shown().value_or(QString()); }
};
