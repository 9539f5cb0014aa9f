#pragma once

// A widget as Qt reads it, with the children a reader meets under it: its
// child widgets, without the labels that are read only as part of a name and
// without what is hidden (the window's scroll bars while it does not scroll).
// As such it stands for the window and its client area, plain containers, and
// it is the base of every control's reader.
//
// The children come topmost first, the reverse of the stacking order: a
// reader that looks for what is under the pointer walks them in that order
// and takes the first whose rectangle holds the point (Orca's mouse review
// does), so what lies on top must come before what it covers. The point
// query answers what the mouse would take there (ReaderStandIn, ReaderTexts.h).
//
// (Qt's own reading of a scrolling window takes a child index past the end
// as valid and crashes.)

#include <QAccessibleWidget>

class TReaderContainer : public QAccessibleWidget {
public:
    explicit TReaderContainer(QWidget* widget, QAccessible::Role role = QAccessible::Client);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    // The child holding a point of the screen: the one that takes the mouse
    // there, or the control a label read only in its name stands for.
    QAccessibleInterface* childAt(int x, int y) const override;
};
