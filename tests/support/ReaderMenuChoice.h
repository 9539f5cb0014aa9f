#pragma once

// A menu item chosen as a screen reader chooses it: the control's "show
// menu" action opens its pop-up menu, which reads as the control does, and
// the item that reads as the caption is pressed by its own action, which
// closes the menu.

#include <QAccessible>
#include <QApplication>
#include <QString>

#include <gtest/gtest.h>

#include "ReaderActions.h"

inline void ChooseFromMenuByReader(QObject& control, const QString& caption)
{
    QAccessibleInterface* opener = QAccessible::queryAccessibleInterface(&control);
    ASSERT_NE(opener, nullptr);
    opener->actionInterface()->doAction(ShowMenu);
    QWidget* menu = QApplication::activePopupWidget();
    ASSERT_NE(menu, nullptr) << "the menu opened";
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(menu);
    EXPECT_EQ(reader->role(), QAccessible::PopupMenu);
    EXPECT_EQ(reader->text(QAccessible::Name), opener->text(QAccessible::Name));
    QAccessibleInterface* item = nullptr;
    for (int i = 0; i < reader->childCount() && !item; ++i)
        if (reader->child(i)->text(QAccessible::Name) == caption)
            item = reader->child(i);
    ASSERT_NE(item, nullptr) << "an item reads as " << caption.toStdString();
    item->actionInterface()->doAction(Press);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the item was chosen and the menu closed";
}
