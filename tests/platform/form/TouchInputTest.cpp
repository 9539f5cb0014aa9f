// Touch on a bare form, through touch events from a touch screen: a tap is a
// left click, a hold a right click whose menu a tap works, the hold timer
// runs the platform's interval, and a drag scrolls. What a path of touches
// means is TouchPathTest's table; these prove the form and its menus act on
// it. Holds are ended by the test, except where the interval is checked.

#include "TForm.h"
#include "TouchInput.h"

#include <QGuiApplication>
#include <QMenu>
#include <QPointingDevice>
#include <QScrollBar>
#include <QStyleHints>
#include <QTest>

#include "ControlsOnAWindow.h"

namespace {

class TouchOnAForm : public ControlsOnAWindow<TForm> {
protected:
    void SetUp() override
    {
        ControlsOnAWindow<TForm>::SetUp();
        ASSERT_NE(Window->TouchInput(), nullptr);
        Screen = MakeTouchScreen();
    }

    QTest::QTouchEventSequence Touch() { return QTest::touchEvent(Handle(), Screen.get()); }
    void Tap(QPoint at)
    {
        Touch().press(0, at);
        Touch().release(0, at);
    }
    // Puts a finger down and ends the hold interval at once.
    void HoldDown(QPoint at)
    {
        Touch().press(0, at);
        ASSERT_TRUE(Window->TouchInput()->HoldPending());
        Window->TouchInput()->HoldElapsed();
    }
    void TapItem(QMenu& menu)
    {
        const QPoint item = menu.actionGeometry(menu.actions().front()).center();
        QTest::touchEvent(&menu, Screen.get()).press(0, item);
        QTest::touchEvent(&menu, Screen.get()).release(0, item);
    }
    QPoint Middle() const { return Button->mapTo(Window.get(), QPoint(10, 10)); }

    std::unique_ptr<QPointingDevice> Screen;
};

// The hold opens the menu under the finger while it is down; lifting it
// chooses nothing, and a tap on an item chooses it, every time: Qt 6.8's
// menu closed on a press near where it last saw the mouse, which after a
// tap on an item is that item's place.
TEST_F(TouchOnAForm, ATapIsALeftClickAndAHoldARightClickWhoseMenuATapWorks)
{
    Tap(Middle());
    EXPECT_EQ(Events, QStringList({ "click", "up0" }));
    EXPECT_EQ(OpenMenu(), nullptr);
    EXPECT_FALSE(Window->TouchInput()->HoldPending());

    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        Events.clear();
        HoldDown(Middle());
        EXPECT_EQ(Events, QStringList({ "up1" }));
        QMenu* menu = OpenMenu();
        ASSERT_EQ(menu, Menu->Menu()) << "the menu opens while the finger is down";
        ExpectMenuAt(*menu, Window->mapToGlobal(Middle()), "held");
        Touch().release(0, Middle());
        EXPECT_EQ(Events, QStringList({ "up1" })) << "lifting the finger clicks nothing";
        ASSERT_EQ(OpenMenu(), menu) << "and chooses nothing";
        TapItem(*menu);
        EXPECT_EQ(Events, QStringList({ "up1", "item" }));
        EXPECT_EQ(OpenMenu(), nullptr);
    }
}

TEST_F(TouchOnAForm, TheHoldTimerRunsThePlatformsInterval)
{
    Touch().press(0, Middle());
    const int interval = QGuiApplication::styleHints()->mousePressAndHoldInterval();
    EXPECT_EQ(OpenMenu(), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([] { return OpenMenu() != nullptr; }, interval + 2000));
    Touch().release(0, Middle());
    EXPECT_EQ(Events, QStringList({ "up1" }));
}

TEST_F(TouchOnAForm, ADragScrollsAWindowSmallerThanItsControls)
{
    auto* far = new TLabel(Ground());
    far->SetCaption("far");
    far->SetPlace(600, 400);
    far->show();
    Window->UpdateScrollRange();
    Button->move(100, 60); // down and to the right, so that it stays in sight once scrolled
    ASSERT_TRUE(QTest::qWaitFor([this] {
        return Window->horizontalScrollBar()->maximum() >= 40 && Window->verticalScrollBar()->maximum() >= 32;
    }));
    const QPoint ground(150, 70);
    Touch().press(0, ground);
    for (int step = 1; step <= 4; ++step)
        Touch().move(0, ground - QPoint(10 * step, 8 * step));
    Touch().release(0, ground - QPoint(40, 32));
    EXPECT_EQ(Window->horizontalScrollBar()->value(), 40);
    EXPECT_EQ(Window->verticalScrollBar()->value(), 32);
    EXPECT_TRUE(Events.isEmpty());
    // Scrolled, a tap still hits the control drawn under the finger.
    Tap(Middle());
    EXPECT_EQ(Events, QStringList({ "click", "up0" }));
}

} // namespace
