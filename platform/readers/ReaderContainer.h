#pragma once

// A widget as Qt reads it, with the children a reader meets under it: its
// child widgets as Qt lists them, without the labels that are read only as
// part of a name and without what is hidden (the window's scroll bars while
// it does not scroll). As such it stands for the window and its client area,
// plain containers, and it is the base of every control's reader.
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
};
