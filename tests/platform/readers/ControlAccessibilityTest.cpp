/*
 * Checks that a button's accessibility actions do what the mouse does, by running both routes and
 * comparing the handler names collected in Events. The fixture adds a label that names the button
 * and a menu handler that reports whether a popup is still open. The tests then cover the offered
 * actions, the menu's name and closing order, and what remains once handlers and menu are removed.
 */
#include "ReaderTexts.h"
#include "TForm.h"
#include "TLabel.h"
#include "TPopupMenu.h"
#include "TSpeedButton.h"

#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include "ControlsOnAWindow.h"

#include <memory>

namespace {

// The window's button, captioned "0" and named by a label "Reset" under
// it, driven once by the mouse and once by its accessibility actions; its
// menu's item records whether the menu was still open as it ran.
class ReaderActions : public ControlsOnAWindow<TForm> {
protected:
    void AddControls() override
    {
        Button->SetCaption("0");
        Caption = new TLabel(Ground());
        Caption->SetCaption("Reset");
        Caption->SetPlace(20, 45);
        SetReaderLabels(*Button, { Caption });
        Menu->Items().front()->OnClick = [this] {
            // Gives "item+menu" if a popup is still active while the handler runs, and plain
            // "item" if it has closed.
            Events << QStringLiteral("item%1").arg(QApplication::activePopupWidget() ? "+menu" : "");
        };
    }

    // Queries the interface afresh on each call and gives null if the button has none. ByAction
    // uses the result unchecked, so the first test asserts it before anything else.
    QAccessibleActionInterface* Actions() const
    {
        QAccessibleInterface* button = QAccessible::queryAccessibleInterface(Button);
        return button ? button->actionInterface() : nullptr;
    }

    // What the mouse does with a button, in the handlers it runs.
    QStringList ByMouse(Qt::MouseButton button)
    {
        // Events is emptied first so that the result holds this click's handlers alone. Any menu
        // the click opened is closed before returning, so it cannot swallow the next input.
        Events.clear();
        QTest::mouseClick(Handle(), button, {}, Inside());
        CloseOpenPopup();
        return Events;
    }

    QStringList ByAction(const QString& action)
    {
        Events.clear();
        Actions()->doAction(action);
        CloseOpenPopup();
        return Events;
    }

    TLabel* Caption = nullptr;
};

TEST_F(ReaderActions, PressIsALeftClickAndShowMenuARightClick)
{
    ASSERT_NE(Actions(), nullptr);
    EXPECT_EQ(Actions()->actionNames(),
        QStringList(
            { QAccessibleActionInterface::pressAction(), QAccessibleActionInterface::showMenuAction() }));

    const QStringList left = ByMouse(Qt::LeftButton);
    EXPECT_EQ(left, QStringList({ "click", "up0" }));
    // The mouse's own result is the expected value, so the two routes are compared directly.
    EXPECT_EQ(ByAction(QAccessibleActionInterface::pressAction()), left);

    const QStringList right = ByMouse(Qt::RightButton);
    EXPECT_EQ(right, QStringList({ "up1" })) << "the menu opens after the release handler";
    // ByAction would close the menu before returning, so the action is run directly here to leave
    // the popup open for the checks below.
    Events.clear();
    Actions()->doAction(QAccessibleActionInterface::showMenuAction());
    EXPECT_EQ(Events, QStringList({ "up1" }));
    EXPECT_EQ(QApplication::activePopupWidget(), Menu->Menu());
    EXPECT_EQ(QApplication::focusWidget(), Window.get()) << "an action moves no focus";
}

TEST_F(ReaderActions, TheMenuIsNamedAfterItsControlAndAnItemsActionClosesItFirst)
{
    Actions()->doAction(QAccessibleActionInterface::showMenuAction());
    QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(Menu->Menu());
    ASSERT_NE(menu, nullptr);
    // The name comes from the label, not from the button's caption "0".
    EXPECT_EQ(menu->text(QAccessible::Name), "Reset");
    ASSERT_EQ(menu->childCount(), 1);
    QAccessibleInterface* item = menu->child(0);
    EXPECT_EQ(item->text(QAccessible::Name), "One");

    // Drops what showing the menu recorded, leaving only what the item's action adds.
    Events.clear();
    item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(Events, QStringList({ "item" })) << "the menu is closed before the item's handler runs";
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(ReaderActions, OnlyWhatTheMouseCanDoIsOffered)
{
    // Without handlers a left click does nothing: only the menu is left.
    Button->OnClick = nullptr;
    Button->OnMouseUp = nullptr;
    EXPECT_EQ(Actions()->actionNames(), QStringList({ QAccessibleActionInterface::showMenuAction() }));
    // The action is invoked although it is no longer offered, since a reader may still ask for it;
    // it must not open the menu instead.
    Actions()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

    Button->SetPopupMenu(nullptr);
    // With the handlers already gone, removing the menu leaves no action at all, and asking for
    // the menu must then open nothing.
    EXPECT_TRUE(Actions()->actionNames().isEmpty());
    Actions()->doAction(QAccessibleActionInterface::showMenuAction());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

    // Nothing offers to take the focus.
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(Caption)->state().focusable);
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(Button)->state().focusable);
}

} // namespace
