/*
 * Drives a small window of controls with simulated mouse, key and touch input and checks what
 * runs, in what order, and what is drawn. The base fixture builds and shows the window, and its
 * handlers append short words to one list of events and typed bytes to a string, so a test reads
 * the order of calls straight from them. The two derived fixtures add a second button with a Tab
 * order, or a touch screen whose hold can be ended without waiting. Input goes to the native
 * window, so the window must be shown before any of it is sent.
 */
#include "Exception.h"
#include "TForm.h"
#include "TLabel.h"
#include "TPopupMenu.h"
#include "TSpeedButton.h"
#include "TTimer.h"
#include "TouchInput.h"

#include <QApplication>
#include <QMenu>
#include <QPointingDevice>
#include <QScrollBar>
#include <QStyleHints>
#include <QTest>

#include <gtest/gtest.h>

#include "WindowHelpers.h"

#include <chrono>
#include <memory>
#include <string_view>

// A global list shared by the tests in this program, so the fixture empties it before each test
// and the exception test empties it again when done.
extern QStringList ShownExceptions;

namespace {

using namespace std::chrono_literals;

// A bare window with one button and a label lying over its right half.
class Controls : public ::testing::Test {
protected:
    // The button is made before the label, so the label is stacked above it where they overlap.
    // The button covers x 20 to 59 and the label starts at x 45, which leaves the button's left
    // part open to the mouse. The window is shown last, once its children, handlers and menu are
    // in place.
    void SetUp() override
    {
        ShownExceptions.clear();
        Form = std::make_unique<TForm>();
        Button = new TSpeedButton(Form->ClientArea());
        Button->SetBounds(20, 20, 40, 20);
        Button->OnClick = [this] { Events << "click"; };
        Button->OnMouseUp = [this](TMouseButton button, int, int) {
            // The word carries the button's number: up0 for left, up1 for right, up2 for middle.
            // With a popup open at that moment it would end in +menu, so a plain "up1" also proves
            // that the handler ran before the menu opened.
            Events << QStringLiteral("up%1%2")
                          .arg(int(button))
                          .arg(QApplication::activePopupWidget() ? "+menu" : "");
        };
        Cover = new TLabel(Form->ClientArea());
        Cover->SetCaption("cover");
        Cover->SetPlace(45, 20);
        Menu = new TPopupMenu(Form.get());
        Menu->AddItem("Item1", "One")->OnClick = [this] { Events << "item"; };
        Button->SetPopupMenu(Menu);
        Form->OnKeyPress = [this](char& key) { Keys.push_back(key); };
        Form->resize(200, 100);
        ASSERT_TRUE(ShowActive(*Form));
    }

    // Runs even when a test stops at a fatal assertion, so a menu left open does not take the
    // input of the next test.
    void TearDown() override { CloseOpenPopup(); }

    // The point (5, 10) of the button is (25, 30) on the client area, left of the label at x 45,
    // so the button itself gets the input. The result is in the window's coordinates, as the calls
    // on Window() need.
    QPoint Inside() const { return Button->mapTo(Form.get(), QPoint(5, 10)); }
    // Null until the widget has a native window, so it is of use only after ShowActive has
    // succeeded in SetUp.
    QWindow* Window() const { return Form->windowHandle(); }

    // Owns the window and, through Qt's parent links, the button and the label; the raw pointers
    // below must not be deleted by a test.
    std::unique_ptr<TForm> Form;
    TSpeedButton* Button = nullptr;
    TLabel* Cover = nullptr;
    TPopupMenu* Menu = nullptr;
    QStringList Events;
    std::string Keys;
};

TEST_F(Controls, ClickFiresBeforeTheReleaseAndOnlyForALeftPressAndReleaseInside)
{
    QTest::mouseClick(Window(), Qt::LeftButton, {}, Inside());
    QTest::mouseClick(Window(), Qt::MiddleButton, {}, Inside());
    // The middle click leaves only its release, up2, and no click.
    EXPECT_EQ(Events, QStringList({ "click", "up0", "up2" }));

    Events.clear();
    QTest::mousePress(Window(), Qt::LeftButton, {}, Inside());
    // (150, 80) lies on empty ground, well outside the button. Qt keeps sending the mouse to the
    // widget that took the press, so the button sees the release there.
    QTest::mouseMove(Window(), QPoint(150, 80));
    QTest::mouseRelease(Window(), Qt::LeftButton, {}, QPoint(150, 80));
    EXPECT_EQ(Events, QStringList({ "up0" })) << "released outside: the button still gets the release";

    Events.clear();
    // Sends press, release, double-click press and release. The second press starts no second
    // click, yet both releases reach the handler.
    QTest::mouseDClick(Window(), Qt::LeftButton, {}, Inside());
    EXPECT_EQ(Events, QStringList({ "click", "up0", "up0" }));
}

TEST_F(Controls, TheMenuOpensOnTheRightReleaseAfterTheReleaseHandler)
{
    QTest::mousePress(Window(), Qt::RightButton, {}, Inside());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "no menu on the press";
    QTest::mouseRelease(Window(), Qt::RightButton, {}, Inside());
    EXPECT_EQ(Events, QStringList({ "up1" }));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_EQ(menu, Menu->Menu());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions().front()).center());
    EXPECT_EQ(Events, QStringList({ "up1", "item" }));
}

// However the menu closes (Escape, an item chosen, a press outside it), its
// window only hides: one platform window serves every opening. Qt destroys a
// closed window's platform window and, for a menu that was the focus window,
// keeps a little memory each time.
TEST_F(Controls, TheMenuKeepsOnePlatformWindowAcrossItsOpenings)
{
    // Compared by address only: it is taken at the first opening and must still be the menu's
    // platform window after each closing.
    const QPlatformWindow* first = nullptr;
    for (const char* closing : { "escape", "item", "outside", "escape" }) {
        SCOPED_TRACE(closing);
        Events.clear();
        QTest::mouseClick(Window(), Qt::RightButton, {}, Inside());
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_EQ(menu, Menu->Menu());
        if (!first)
            first = menu->windowHandle()->handle();
        // Compared as text through string_view, since == on two char pointers would compare
        // addresses.
        if (closing == std::string_view("escape"))
            QTest::keyClick(menu, Qt::Key_Escape);
        else if (closing == std::string_view("item"))
            QTest::mouseClick(
                menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions().front()).center());
        else
            QTest::mouseClick(menu, Qt::LeftButton, {}, QPoint(-5, -5));
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_FALSE(menu->isVisible());
        EXPECT_EQ(Events.contains("item"), closing == std::string_view("item"));
        // Fatal, because the next line goes through this pointer.
        ASSERT_NE(menu->windowHandle(), nullptr);
        EXPECT_EQ(menu->windowHandle()->handle(), first);
    }
}

TEST_F(Controls, ALabelOnTopTakesTheMouseAndDoesNothing)
{
    // The label's (3, 5) is (48, 25) on the client area, which is also inside the button (x 20 to
    // 59, y 20 to 39). The assertion below keeps that overlap true if the layout changes; without
    // it the test could pass on a spot where there is no button.
    const QPoint onLabel = Cover->mapTo(Form.get(), QPoint(3, 5));
    ASSERT_TRUE(Button->geometry().contains(Cover->geometry().topLeft() + QPoint(3, 5)));
    QTest::mouseClick(Window(), Qt::LeftButton, {}, onLabel);
    QTest::mouseClick(Window(), Qt::RightButton, {}, onLabel);
    EXPECT_TRUE(Events.isEmpty());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(Controls, TypedCharactersReachTheWindowAsBytes)
{
    QTest::mouseClick(Window(), Qt::LeftButton, {}, Inside()); // a button never takes the focus
    QTest::keyClicks(Form.get(), QStringLiteral("7a"));
    // Sent as key events that carry their text, since keyClicks is given plain characters here.
    // U+00E9 arrives as the single byte E9, while U+20AC adds nothing to the string.
    for (const QString& text : { QStringLiteral("\u00e9"), QStringLiteral("\u20ac") })
        QTest::sendKeyEvent(QTest::Click, Form.get(), Qt::Key_unknown, text, Qt::NoModifier);
    // This fixture sets no keyboard order, so Tab is typed like any other character.
    QTest::keyClick(Window(), Qt::Key_Tab);
    EXPECT_EQ(Keys, std::string("7a\xe9\t")) << "the euro sign has no byte and is not passed on";
    EXPECT_EQ(QApplication::focusWidget(), Form.get());
}

// The keyboard highlight over two buttons, the label between them taking no part.
class KeyboardOnControls : public Controls {
protected:
    void SetUp() override
    {
        // The base must run first: it makes the window and the first button that the order below
        // refers to.
        Controls::SetUp();
        Second = new TSpeedButton(Form->ClientArea());
        Second->SetBounds(100, 20, 40, 20);
        Second->OnClick = [this] { Events << "click2"; };
        Second->show(); // the window is already shown
        // The label is left out on purpose, so Tab goes from one button straight to the other.
        Form->SetKeyboardOrder({ Button, Second });
    }

    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(Window(), key, modifiers); }

    TSpeedButton* Second = nullptr;
};

// Starting from no highlight, the steps are Button, Second, Button by wrapping forward, then
// Second by wrapping backward.
TEST_F(KeyboardOnControls, TabAndShiftTabWrapAroundTheOrder)
{
    EXPECT_EQ(Form->KeyboardHighlight(), nullptr);
    Key(Qt::Key_Tab);
    EXPECT_EQ(Form->KeyboardHighlight(), Button);
    Key(Qt::Key_Tab);
    EXPECT_EQ(Form->KeyboardHighlight(), Second);
    Key(Qt::Key_Tab);
    EXPECT_EQ(Form->KeyboardHighlight(), Button);
    // Shift+Tab is sent here as Key_Tab with Shift, and in the next test as Key_Backtab, the form
    // Qt usually reports; both must go backward.
    Key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(Form->KeyboardHighlight(), Second);
    EXPECT_TRUE(Form->KeyboardHighlightShown());
    EXPECT_EQ(QApplication::focusWidget(), Form.get()) << "Qt's focus stays with the window";
    EXPECT_EQ(Keys, "") << "Tab moves the highlight and types nothing";
    EXPECT_TRUE(Events.isEmpty());
}

TEST_F(KeyboardOnControls, TheFirstShiftTabGoesToTheLastControl)
{
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Form->KeyboardHighlight(), Second);
}

TEST_F(KeyboardOnControls, KeysClickTheHighlightedControlAsTheMouseDoes)
{
    struct Case {
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        QStringList Events;
        bool Menu;
    };
    const Case cases[] = {
        { Qt::Key_Space, {}, { "click", "up0" }, false },
        { Qt::Key_Return, {}, { "click", "up0" }, false },
        { Qt::Key_Enter, Qt::KeypadModifier, { "click", "up0" }, false },
        { Qt::Key_Menu, {}, { "up1" }, true },
        { Qt::Key_F10, Qt::ShiftModifier, { "up1" }, true },
        { Qt::Key_F10, {}, {}, false }, // F10 alone is no right click
        { Qt::Key_Space, Qt::ControlModifier, {}, false },
    };
    // One Tab serves all the rows: no key in the table moves the highlight off the button.
    Key(Qt::Key_Tab);
    for (const Case& c : cases) {
        Events.clear();
        Key(c.Key, c.Modifiers);
        // The expected words are those of a real click: click then up0 for the left button, and
        // up1 alone for the right one, recorded before the menu opens.
        EXPECT_EQ(Events, c.Events) << QKeySequence(c.Key | c.Modifiers).toString().toStdString();
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        EXPECT_EQ(menu != nullptr, c.Menu) << QKeySequence(c.Key).toString().toStdString();
        if (!menu)
            continue;
        // The menu opens at the control, and Escape leaves the highlight there.
        EXPECT_TRUE(QRect(Button->mapToGlobal(QPoint(0, 0)), Button->size()).contains(menu->pos()));
        // Closing the menu here also matters to the next row, whose check for an open popup would
        // otherwise find this one.
        QTest::keyClick(menu, Qt::Key_Escape);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_EQ(Form->KeyboardHighlight(), Button);
        EXPECT_TRUE(Form->KeyboardHighlightShown());
    }
    EXPECT_EQ(Keys, " ") << "only Ctrl+Space is typed: the keys that click reach no key handler";
}

TEST_F(KeyboardOnControls, TheMenuIsWorkedWithTheKeys)
{
    Key(Qt::Key_Tab);
    Key(Qt::Key_Menu);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    // From here the keys go to the menu's own window: Down reaches the item and Return runs it,
    // which adds "item" after the "up1" of the opening.
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
    EXPECT_EQ(Events, QStringList({ "up1", "item" }));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(KeyboardOnControls, WithoutAHighlightTheKeysAreTypedAndDigitsAlwaysAre)
{
    // With no highlight, Space is typed as a character, and the Menu key neither types nor opens
    // anything. That first space is why the string ends as " 42x".
    Key(Qt::Key_Space);
    Key(Qt::Key_Menu);
    EXPECT_TRUE(Events.isEmpty());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    Key(Qt::Key_Tab);
    for (const char ch : { '4', '2', 'x' })
        QTest::keyClick(Window(), ch);
    EXPECT_EQ(Keys, " 42x");
    EXPECT_EQ(Form->KeyboardHighlight(), Button) << "typing never moves the highlight";
    EXPECT_TRUE(Events.isEmpty()) << "typing never clicks";
}

TEST_F(KeyboardOnControls, TheMouseMovesTheHighlightWithoutShowingIt)
{
    // Taken before any key, to show later that a mouse click removes the drawn highlight entirely
    // even though it moves the highlight to another button.
    const QImage unseen = Form->grab().toImage();
    Key(Qt::Key_Tab);
    QTest::mouseClick(Window(), Qt::LeftButton, {}, Second->mapTo(Form.get(), QPoint(5, 5)));
    EXPECT_EQ(Events, QStringList({ "click2" }));
    EXPECT_EQ(Form->KeyboardHighlight(), Second);
    EXPECT_FALSE(Form->KeyboardHighlightShown());
    EXPECT_EQ(Form->grab().toImage(), unseen);
    Key(Qt::Key_Tab);
    EXPECT_EQ(Form->KeyboardHighlight(), Button) << "the next Tab goes on from where the mouse was";
    // A right release on the label, which is in no order, leaves it there.
    QTest::mouseClick(Window(), Qt::RightButton, {}, Cover->mapTo(Form.get(), QPoint(2, 2)));
    EXPECT_EQ(Form->KeyboardHighlight(), Button);
}

TEST_F(KeyboardOnControls, TheHighlightIsARectangleAroundTheControlDrawnOnlyAfterAKey)
{
    const QImage before = Form->grab().toImage();
    Key(Qt::Key_Tab);
    const QImage after = Form->grab().toImage();
    const QRect control(Button->mapTo(Form.get(), QPoint(0, 0)), Button->size());
    // Two bands: 2 px of one colour next to the control, 1 px of another
    // outside it.
    const QRect ring = control.adjusted(-3, -3, 3, 3);
    // For the 40 by 20 button the ring is 46 by 26 and the inner rectangle 44 by 24. That leaves a
    // band 1 px wide between the two and one 2 px wide between the inner rectangle and the
    // control. The top left pixel of each rectangle gives the colour its whole band must have.
    const QRect inner = control.adjusted(-2, -2, 2, 2);
    const QColor outerBand = after.pixelColor(ring.topLeft());
    const QColor innerBand = after.pixelColor(inner.topLeft());
    EXPECT_NE(innerBand, outerBand);
    EXPECT_NE(innerBand, before.pixelColor(inner.topLeft()));
    // Goes over the whole window, so a stray pixel anywhere fails, inside the control too. Image
    // pixels are taken as window coordinates, which holds at a device pixel ratio of 1. The checks
    // are fatal, so a wrong ring reports its first bad pixel and not thousands.
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x) {
            const QPoint at(x, y);
            if (control.contains(at) || !ring.contains(at))
                ASSERT_EQ(after.pixel(at), before.pixel(at)) << x << "," << y << " changed outside the ring";
            else
                ASSERT_EQ(after.pixelColor(at), inner.contains(at) ? innerBand : outerBand)
                    << x << "," << y << " is not the ring's colour";
        }
}

TEST_F(KeyboardOnControls, AWindowWithoutAnOrderTypesTab)
{
    // An empty order turns the highlight off, and Tab goes back to being a typed character.
    Form->SetKeyboardOrder({});
    Key(Qt::Key_Tab);
    EXPECT_EQ(Keys, "\t");
    EXPECT_EQ(Form->KeyboardHighlight(), nullptr);
}

// Touch from a touch screen, delivered through Qt's input stack to the window.
class TouchOnControls : public Controls {
protected:
    void SetUp() override
    {
        Controls::SetUp();
        Screen = MakeTouchScreen();
        ASSERT_NE(Form->TouchInput(), nullptr);
    }

    // The sequence sends its event when the temporary is destroyed, at the end of the statement.
    // So each statement is one touch event, and points chained in it arrive together. A finger
    // that stays down while another acts must be named with stationary in the same chain.
    QTest::QTouchEventSequence Touch() { return QTest::touchEvent(Window(), Screen.get()); }
    // Holds the finger until the hold interval passes, without waiting for it.
    void HoldDown(QPoint at)
    {
        Touch().press(0, at);
        ASSERT_TRUE(Form->TouchInput()->HoldPending());
        // Does at once what the end of the hold interval would do. The check above makes sure that
        // the press really started a hold.
        Form->TouchInput()->HoldElapsed();
    }
    // Static so that the captureless lambda in the timer test can call it. Gives null when no
    // popup is open or the popup is not a QMenu.
    static QMenu* OpenMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

    std::unique_ptr<QPointingDevice> Screen;
};

TEST_F(TouchOnControls, ATapIsALeftClick)
{
    Touch().press(0, Inside());
    EXPECT_TRUE(Events.isEmpty()) << "nothing happens while the finger is down";
    Touch().release(0, Inside());
    EXPECT_EQ(Events, QStringList({ "click", "up0" }));
    EXPECT_EQ(OpenMenu(), nullptr);
    EXPECT_FALSE(Form->TouchInput()->HoldPending());
}

TEST_F(TouchOnControls, AHoldIsARightClickWhoseMenuOpensUnderTheFinger)
{
    HoldDown(Inside());
    EXPECT_EQ(Events, QStringList({ "up1" }));
    QMenu* menu = OpenMenu();
    ASSERT_EQ(menu, Menu->Menu()) << "the menu opens while the finger is down";
    EXPECT_EQ(menu->pos(), Form->mapToGlobal(Inside()));
    // The touch began on the window, so its later events are still sent there, although the menu
    // now lies under the finger.
    Touch().move(0, Inside() + QPoint(1, 1));
    Touch().release(0, Inside() + QPoint(1, 1));
    EXPECT_EQ(Events, QStringList({ "up1" })) << "lifting the finger clicks nothing";
    ASSERT_EQ(OpenMenu(), menu) << "and chooses nothing";

    // An item is chosen by a tap.
    const QPoint item = menu->actionGeometry(menu->actions().front()).center();
    // The menu is a window of its own: the touch is aimed at it, and the item's centre is in the
    // menu's coordinates.
    QTest::touchEvent(menu, Screen.get()).press(0, item);
    QTest::touchEvent(menu, Screen.get()).release(0, item);
    EXPECT_EQ(Events, QStringList({ "up1", "item" }));
    EXPECT_EQ(OpenMenu(), nullptr);
}

// Qt 6.8's menu closes on a press near where it last saw the mouse when it
// opened; after a tap on an item that is the item's place, so the second
// hold and tap on the same item went wrong.
TEST_F(TouchOnControls, ATapChoosesTheItemEveryTimeTheMenuOpens)
{
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        HoldDown(Inside());
        Touch().release(0, Inside());
        QMenu* menu = OpenMenu();
        ASSERT_NE(menu, nullptr);
        const QPoint item = menu->actionGeometry(menu->actions().front()).center();
        QTest::touchEvent(menu, Screen.get()).press(0, item);
        QTest::touchEvent(menu, Screen.get()).release(0, item);
        // The events are not cleared between rounds, so the count grows by one each time: 1, 2, 3.
        EXPECT_EQ(Events.count("item"), round);
        EXPECT_EQ(OpenMenu(), nullptr);
    }
}

TEST_F(TouchOnControls, AFingerThatMovesOnTheMenuChoosesNothing)
{
    HoldDown(Inside());
    Touch().release(0, Inside());
    QMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    const QPoint item = menu->actionGeometry(menu->actions().front()).center();
    // One pixel past the drag distance, the shortest sideways move that surely exceeds it; with a
    // distance of 10 that is 11 px.
    const QPoint away = item + QPoint(QApplication::startDragDistance() + 1, 0);
    QTest::touchEvent(menu, Screen.get()).press(0, item);
    QTest::touchEvent(menu, Screen.get()).move(0, away);
    // A second finger tapping the item meanwhile chooses nothing either.
    QTest::touchEvent(menu, Screen.get()).stationary(0).press(1, item);
    QTest::touchEvent(menu, Screen.get()).stationary(0).release(1, item);
    QTest::touchEvent(menu, Screen.get()).release(0, away);
    EXPECT_EQ(Events, QStringList({ "up1" }));
    EXPECT_EQ(OpenMenu(), menu) << "the menu stays open";
}

TEST_F(TouchOnControls, TheHoldTimerRunsThePlatformsInterval)
{
    Touch().press(0, Inside());
    const int interval = QGuiApplication::styleHints()->mousePressAndHoldInterval();
    EXPECT_EQ(OpenMenu(), nullptr);
    // The one touch test that waits for the real timer. The 2000 ms on top of the interval is
    // slack for a slow machine: with an interval of 800 ms it waits at most 2800 ms, and ends as
    // soon as the menu opens.
    EXPECT_TRUE(QTest::qWaitFor([] { return OpenMenu() != nullptr; }, interval + 2000));
    Touch().release(0, Inside());
    EXPECT_EQ(Events, QStringList({ "up1" }));
}

TEST_F(TouchOnControls, AFingerThatMovesIsNeitherTapNorHold)
{
    const QPoint away = Inside() + QPoint(QApplication::startDragDistance() + 1, 0);
    Touch().press(0, Inside());
    Touch().move(0, away);
    EXPECT_FALSE(Form->TouchInput()->HoldPending());
    // Coming back to the starting point does not make it a tap again: once the finger has gone too
    // far, the gesture is spent until the next press.
    Touch().move(0, Inside());
    Touch().release(0, Inside());
    EXPECT_TRUE(Events.isEmpty());
    EXPECT_EQ(OpenMenu(), nullptr);

    // Within the drag distance it is still a tap.
    Touch().press(0, Inside());
    Touch().move(0, Inside() + QPoint(1, 1));
    Touch().release(0, Inside() + QPoint(1, 1));
    EXPECT_EQ(Events, QStringList({ "click", "up0" }));
}

TEST_F(TouchOnControls, ASecondFingerIsIgnored)
{
    // Empty ground, so the first finger has nothing to click. Any event recorded here would have
    // come from the second finger, which taps the button.
    const QPoint elsewhere(150, 80);
    Touch().press(0, elsewhere);
    Touch().stationary(0).press(1, Inside());
    Touch().stationary(0).release(1, Inside());
    EXPECT_TRUE(Events.isEmpty());
    Touch().release(0, elsewhere);
    EXPECT_TRUE(Events.isEmpty()) << "the first finger tapped the window's ground";

    // A second finger down during a hold neither clicks nor closes the menu.
    HoldDown(Inside());
    Touch().stationary(0).press(1, QPoint(150, 80));
    Touch().stationary(0).release(1, QPoint(150, 80));
    Touch().release(0, Inside());
    EXPECT_EQ(Events, QStringList({ "up1" }));
    EXPECT_NE(OpenMenu(), nullptr);
}

TEST_F(TouchOnControls, ADragScrollsAWindowSmallerThanItsControls)
{
    auto* far = new TLabel(Form->ClientArea());
    far->SetCaption("far");
    // Far outside the 200 by 100 window, so that both directions have something to scroll.
    far->SetPlace(600, 400);
    far->show();
    Form->UpdateScrollRange();
    // The scroll ranges may be set only after events are processed, and a drag made before that
    // would have nowhere to go.
    ASSERT_TRUE(QTest::qWaitFor([this] {
        return Form->horizontalScrollBar()->maximum() > 0 && Form->verticalScrollBar()->maximum() > 0;
    }));
    const QPoint start(150, 70);
    Touch().press(0, start);
    for (int step = 1; step <= 4; ++step)
        Touch().move(0, start - QPoint(10 * step, 8 * step));
    // Four steps of (10, 8) take the finger from (150, 70) to (110, 38). The bars must end at 40
    // and 32, the full distance from the press, with nothing lost to recognising the drag. The
    // content follows the finger, so moving left and up raises both values.
    Touch().release(0, start - QPoint(40, 32));
    EXPECT_EQ(Form->horizontalScrollBar()->value(), 40);
    EXPECT_EQ(Form->verticalScrollBar()->value(), 32);
    EXPECT_TRUE(Events.isEmpty());
}

TEST_F(Controls, AnExceptionInAHandlerIsShownAndTheLoopGoesOn)
{
    // Replaces the handler that records "click", which is why only "up0" is expected below.
    Button->OnClick = [] { throw Exception("The camera cannot be selected."); };
    QTest::mouseClick(Window(), Qt::LeftButton, {}, Inside());
    EXPECT_EQ(ShownExceptions, QStringList({ "The camera cannot be selected." }));
    EXPECT_EQ(Events, QStringList({ "up0" })) << "the release handler still runs";

    int ticks = 0;
    TTimer timer(Form.get());
    timer.SetInterval(10ms);
    // Only the first tick throws. Reaching a third shows that the timer and the event loop both
    // outlive the exception, and std::runtime_error shows that types other than Exception are
    // caught too.
    timer.OnTimer = [&ticks] {
        if (++ticks == 1)
            throw std::runtime_error("tick failed");
    };
    timer.SetEnabled(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 3; }, 5000));
    EXPECT_EQ(ShownExceptions.size(), 2);
    EXPECT_EQ(ShownExceptions.back(), "tick failed");
    ShownExceptions.clear();
}

} // namespace
