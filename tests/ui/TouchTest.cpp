// The window worked by touch alone: touch events from a touch screen, sent
// to the top-level window through Qt's input stack, on each kind of control.
// Holds are driven by the test: it ends the hold interval itself instead of
// waiting for it. What a path of touches is, and how the form follows it,
// the form's tests check.

#include "Unit1.h"

#include "TMemo.h"
#include "TouchInput.h"

#include "ConsoleState.h"

#include <QApplication>
#include <QMenu>
#include <QPointingDevice>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include "ConsoleWindowFixture.h"
#include "WindowHelpers.h"

namespace {

class TouchWindow : public ConsoleWindowFixture {
protected:
    void SetUp() override
    {
        ConsoleWindowFixture::SetUp();
        Screen = MakeTouchScreen();
    }

    QWindow* Window() const { return Form->windowHandle(); }
    QPoint At(const char* name) const
    {
        const TControl* control = Control(name);
        EXPECT_NE(control, nullptr) << name;
        return control ? control->mapTo(Form.get(), control->rect().center()) : QPoint();
    }
    QTest::QTouchEventSequence Touch() { return QTest::touchEvent(Window(), Screen.get()); }
    void Tap(QPoint at)
    {
        Touch().press(0, at);
        Touch().release(0, at);
    }
    // Puts a finger down and holds it past the hold interval.
    void Hold(QPoint at)
    {
        Touch().press(0, at);
        ASSERT_TRUE(Form->TouchInput()->HoldPending());
        Form->TouchInput()->HoldElapsed();
    }
    void TapItem(const QString& caption)
    {
        QMenu* menu = OpenMenu();
        ASSERT_NE(menu, nullptr) << "no menu is open";
        for (QAction* action : menu->actions())
            if (action->text() == caption) {
                const QPoint at = menu->actionGeometry(action).center();
                QTest::touchEvent(menu, Screen.get()).press(0, at);
                QTest::touchEvent(menu, Screen.get()).release(0, at);
                EXPECT_EQ(OpenMenu(), nullptr);
                return;
            }
        FAIL() << "no item " << caption.toStdString();
    }
    // A console where camera 9 is current and the pan/tilt display shows 77.
    void Prepare()
    {
        OpenWindow();
        TheConsole.FCurrentCamera = 9;
        for (const char ch : { '7', '7' })
            QTest::keyClick(Window(), ch);
        ASSERT_EQ(Form->Memo4->Text(), "77");
    }

    std::unique_ptr<QPointingDevice> Screen;
};

struct TKindCase {
    const char* Control;
    int TapCurrent; // after a tap
    const char* TapPtz;
    int HoldCurrent; // after a hold
};

const TKindCase KindCases[] = {
    { "Image30", 30, "30", 30 }, // pan/tilt
    { "Image12", 12, "77", 12 }, // fixed
    { "Image38", 9, "77", 9 }, // grey
    { "Image48", 9, "77", 9 }, // legend
    { "Image47", 9, "77", 9 }, { "SpeedButton0", 0, "0", 0 }, // Reset
};

TEST_F(TouchWindow, ATapIsALeftClickOnEachKindOfControl)
{
    for (const TKindCase& c : KindCases) {
        SCOPED_TRACE(c.Control);
        Prepare();
        Tap(At(c.Control));
        EXPECT_EQ(TheConsole.FCurrentCamera, c.TapCurrent);
        EXPECT_EQ(Form->Memo4->Text(), c.TapPtz);
        EXPECT_EQ(OpenMenu(), nullptr);
        EXPECT_FALSE(Form->TouchInput()->HoldPending());
    }
}

TEST_F(TouchWindow, AHoldIsARightClickOnEachKindOfControlAndATapChoosesTheItem)
{
    int atTheFinger = 0;
    for (const TKindCase& c : KindCases) {
        SCOPED_TRACE(c.Control);
        Prepare();
        const QPoint at = At(c.Control);
        Hold(at);
        EXPECT_EQ(TheConsole.FCurrentCamera, c.HoldCurrent);
        ASSERT_NE(OpenMenu(), nullptr) << "the menu opens while the finger is down";
        const QPoint finger = Form->mapToGlobal(at);
        atTheFinger += ExpectMenuAt(*OpenMenu(), finger, c.Control);
        Touch().release(0, at);
        EXPECT_EQ(Form->Memo4->Text(), "77") << "lifting the finger is no left click";
        ASSERT_NE(OpenMenu(), nullptr) << "and chooses nothing";
        TapItem("VideoWall");
        EXPECT_EQ(Displays(), QStringList({ "0", "0", QString::number(c.HoldCurrent), "77" }));
    }
    EXPECT_GT(atTheFinger, 0) << "no menu fitted at the finger: the position went unchecked";
}

} // namespace
