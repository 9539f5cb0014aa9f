/*
 * Checks what a finger does to a window by sending touch events to a subject and comparing the
 * handlers' record with the expected list. RecordHandlers wraps the target's handlers so that they
 * write to that list, and TouchCases hands out the cases as a table of names and functions. The
 * cases compare the whole record, so each needs an empty list and a closed menu to start from.
 * Some end with the menu still open.
 */
#include "TouchCases.h"

#include "TControl.h"
#include "TForm.h"
#include "TPopupMenu.h"
#include "TouchInput.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QScrollBar>
#include <QStyleHints>
#include <QTest>

#include <gtest/gtest.h>

#include "WindowHelpers.h"

namespace {

QTest::QTouchEventSequence Touch(const TTouchSubject& subject)
{
    // The sequence sends its event when the temporary dies at the end of the caller's statement.
    // Points chained in one statement arrive together, so a press and its release need separate
    // statements.
    return QTest::touchEvent(subject.Form->windowHandle(), subject.Screen);
}

QTest::QTouchEventWidgetSequence TouchMenu(const TTouchSubject& subject, QMenu& menu)
{
    // The menu is a window of its own, so its touches go to it, in its own coordinates.
    return QTest::touchEvent(&menu, subject.Screen);
}

QPoint Middle(const TTouchSubject& subject)
{
    // Worked out anew at each call, so after a scroll it gives the place where the control is now.
    return subject.Target->mapTo(subject.Form, subject.Target->rect().center());
}

QPoint FirstItem(QMenu& menu)
{
    // The menu must not be empty, as front() needs an item.
    return menu.actionGeometry(menu.actions().front()).center();
}

// Puts a finger down and ends the hold interval at once.
void HoldDown(const TTouchSubject& subject, QPoint at)
{
    Touch(subject).press(0, at);
    // A failed ASSERT leaves only this helper; the calling case goes on. The finger stays down,
    // and lifting it is left to the case.
    ASSERT_TRUE(subject.Form->TouchInput()->HoldPending());
    subject.Form->TouchInput()->HoldElapsed();
}

void TapItem(const TTouchSubject& subject, QMenu& menu)
{
    TouchMenu(subject, menu).press(0, FirstItem(menu));
    TouchMenu(subject, menu).release(0, FirstItem(menu));
}

void ATapIsALeftClick(const TTouchSubject& s)
{
    Touch(s).press(0, Middle(s));
    // Checked between press and release, to show that the click comes from lifting the finger and
    // not from touching.
    EXPECT_TRUE(s.Events->isEmpty()) << "nothing happens while the finger is down";
    Touch(s).release(0, Middle(s));
    EXPECT_EQ(*s.Events, QStringList({ "click", "up0" }));
    EXPECT_EQ(OpenMenu(), nullptr);
    EXPECT_FALSE(s.Form->TouchInput()->HoldPending());
}

void AHoldIsARightClickWhoseMenuOpensUnderTheFinger(const TTouchSubject& s)
{
    HoldDown(s, Middle(s));
    EXPECT_EQ(*s.Events, QStringList({ "up1" }));
    QMenu* menu = OpenMenu();
    ASSERT_EQ(menu, s.Target->PopupMenu()->Menu()) << "the menu opens while the finger is down";
    ExpectMenuAt(*menu, s.Form->mapToGlobal(Middle(s)), "held");
    // One pixel each way stands for the tremble of a resting finger. Lifting it over the newly
    // opened menu must not count as choosing an item.
    Touch(s).move(0, Middle(s) + QPoint(1, 1));
    Touch(s).release(0, Middle(s) + QPoint(1, 1));
    EXPECT_EQ(*s.Events, QStringList({ "up1" })) << "lifting the finger clicks nothing";
    ASSERT_EQ(OpenMenu(), menu) << "and chooses nothing";
    TapItem(s, *menu);
    // The list has grown by "item" alone, so the tap on the menu did not reach the control as a
    // click too.
    EXPECT_EQ(*s.Events, QStringList({ "up1", "item" }));
    EXPECT_EQ(OpenMenu(), nullptr);
}

// Qt 6.8's menu closes on a press near where it last saw the mouse when it
// opened; after a tap on an item that is the item's place, so the second
// hold and tap on the same item went wrong.
void ATapChoosesTheItemEveryTimeTheMenuOpens(const TTouchSubject& s)
{
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        HoldDown(s, Middle(s));
        Touch(s).release(0, Middle(s));
        QMenu* menu = OpenMenu();
        ASSERT_NE(menu, nullptr);
        TapItem(s, *menu);
        // The record is not cleared between rounds, so the count of "item" must equal the round: a
        // missed choice leaves it short and a double one takes it over.
        EXPECT_EQ(s.Events->count("item"), round);
        EXPECT_EQ(OpenMenu(), nullptr);
    }
}

void AFingerThatMovesOnTheMenuChoosesNothing(const TTouchSubject& s)
{
    HoldDown(s, Middle(s));
    Touch(s).release(0, Middle(s));
    QMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    const QPoint item = FirstItem(*menu);
    // One pixel beyond the drag distance: a distance of 10 gives 11. The shift is sideways, so it
    // is the movement that must rule out the choice, even where the item reaches that far.
    const QPoint away = item + QPoint(QApplication::startDragDistance() + 1, 0);
    TouchMenu(s, *menu).press(0, item);
    TouchMenu(s, *menu).move(0, away);
    // A second finger tapping the item meanwhile chooses nothing either.
    TouchMenu(s, *menu).stationary(0).press(1, item);
    // Naming finger 0 as stationary keeps it in the event as still down while finger 1 lifts.
    TouchMenu(s, *menu).stationary(0).release(1, item);
    TouchMenu(s, *menu).release(0, away);
    EXPECT_EQ(*s.Events, QStringList({ "up1" }));
    EXPECT_EQ(OpenMenu(), menu) << "the menu stays open";
}

void TheHoldTimerRunsThePlatformsInterval(const TTouchSubject& s)
{
    Touch(s).press(0, Middle(s));
    const int interval = QGuiApplication::styleHints()->mousePressAndHoldInterval();
    EXPECT_EQ(OpenMenu(), nullptr);
    // Here the real timer runs, unlike in the cases that use HoldDown. The wait ends as soon as
    // the menu opens; the 2000 ms on top are slack for a slow machine, so an interval of 800
    // allows up to 2800 ms.
    EXPECT_TRUE(QTest::qWaitFor([] { return OpenMenu() != nullptr; }, interval + 2000));
    Touch(s).release(0, Middle(s));
    EXPECT_EQ(*s.Events, QStringList({ "up1" }));
}

void AFingerThatMovesIsNeitherTapNorHold(const TTouchSubject& s)
{
    const QPoint away = Middle(s) + QPoint(QApplication::startDragDistance() + 1, 0);
    Touch(s).press(0, Middle(s));
    Touch(s).move(0, away);
    EXPECT_FALSE(s.Form->TouchInput()->HoldPending());
    // Coming back to the starting point must not make it a tap again: once the finger has moved
    // too far, the touch stays spent.
    Touch(s).move(0, Middle(s));
    Touch(s).release(0, Middle(s));
    EXPECT_TRUE(s.Events->isEmpty());
    EXPECT_EQ(OpenMenu(), nullptr);

    // Within the drag distance it is still a tap.
    Touch(s).press(0, Middle(s));
    // The list is still empty from the first half, so the comparison below sees this touch alone.
    Touch(s).move(0, Middle(s) + QPoint(1, 1));
    Touch(s).release(0, Middle(s) + QPoint(1, 1));
    EXPECT_EQ(*s.Events, QStringList({ "click", "up0" }));
}

void ASecondFingerIsIgnored(const TTouchSubject& s)
{
    // Ground has to be a point where no recorded handler answers, or the first finger would add
    // entries of its own.
    Touch(s).press(0, s.Ground);
    Touch(s).stationary(0).press(1, Middle(s));
    Touch(s).stationary(0).release(1, Middle(s));
    EXPECT_TRUE(s.Events->isEmpty());
    Touch(s).release(0, s.Ground);
    EXPECT_TRUE(s.Events->isEmpty()) << "the first finger tapped the window's ground";

    // A second finger down during a hold neither clicks nor closes the menu.
    HoldDown(s, Middle(s));
    Touch(s).stationary(0).press(1, s.Ground);
    Touch(s).stationary(0).release(1, s.Ground);
    Touch(s).release(0, Middle(s));
    // The single "up1" comes from the hold. A second finger taken for a tap would have added to
    // it.
    EXPECT_EQ(*s.Events, QStringList({ "up1" }));
    EXPECT_NE(OpenMenu(), nullptr);
}

void ADragScrollsAWindowSmallerThanItsControls(const TTouchSubject& s)
{
    s.MakeScrollable();
    // The scroll bars get their ranges only once the layout has run. They must reach 40 and 32, or
    // the values checked after the drag would be cut off at the maximum.
    ASSERT_TRUE(QTest::qWaitFor([&s] {
        return s.Form->horizontalScrollBar()->maximum() >= 40 && s.Form->verticalScrollBar()->maximum() >= 32;
    }));
    Touch(s).press(0, s.Ground);
    // Four moves of 10 and 8 pixels up and to the left add up to 40 and 32. The bars must show the
    // full sum, so the distance covered before the drag was recognised counts as well.
    for (int step = 1; step <= 4; ++step)
        Touch(s).move(0, s.Ground - QPoint(10 * step, 8 * step));
    Touch(s).release(0, s.Ground - QPoint(40, 32));
    EXPECT_EQ(s.Form->horizontalScrollBar()->value(), 40);
    EXPECT_EQ(s.Form->verticalScrollBar()->value(), 32);
    EXPECT_TRUE(s.Events->isEmpty());
    // Scrolled, a tap still hits the control drawn under the finger.
    Touch(s).press(0, Middle(s));
    Touch(s).release(0, Middle(s));
    EXPECT_EQ(*s.Events, QStringList({ "click", "up0" }));
}

} // namespace

void RecordHandlers(TControl& target, QStringList& events)
{
    // The earlier handler is copied into the new one before the assignment replaces it, and still
    // runs after the entry is written. The list is held by reference, so it must outlive these
    // handlers; a second call on the same control would record each event twice.
    target.OnClick = [&events, before = target.OnClick] {
        events << "click";
        if (before)
            before();
    };
    target.OnMouseUp = [&events, before = target.OnMouseUp](TMouseButton button, int x, int y) {
        events << QStringLiteral("up%1").arg(int(button));
        if (before)
            before(button, x, y);
    };
    // Items are wrapped as they stand now, so the menu has to be attached and filled before this
    // call.
    if (TPopupMenu* menu = target.PopupMenu())
        for (const auto& item : menu->Items())
            item->OnClick = [&events, before = item->OnClick] {
                events << "item";
                if (before)
                    before();
            };
}

const std::vector<TTouchCase>& TouchCases()
{
    // Built on the first call and kept, so the returned reference stays valid. A new case must be
    // entered here to be handed out.
    static const std::vector<TTouchCase> cases {
        { "ATapIsALeftClick", &ATapIsALeftClick },
        { "AHoldIsARightClickWhoseMenuOpensUnderTheFinger", &AHoldIsARightClickWhoseMenuOpensUnderTheFinger },
        { "ATapChoosesTheItemEveryTimeTheMenuOpens", &ATapChoosesTheItemEveryTimeTheMenuOpens },
        { "AFingerThatMovesOnTheMenuChoosesNothing", &AFingerThatMovesOnTheMenuChoosesNothing },
        { "TheHoldTimerRunsThePlatformsInterval", &TheHoldTimerRunsThePlatformsInterval },
        { "AFingerThatMovesIsNeitherTapNorHold", &AFingerThatMovesIsNeitherTapNorHold },
        { "ASecondFingerIsIgnored", &ASecondFingerIsIgnored },
        { "ADragScrollsAWindowSmallerThanItsControls", &ADragScrollsAWindowSmallerThanItsControls },
    };
    return cases;
}
