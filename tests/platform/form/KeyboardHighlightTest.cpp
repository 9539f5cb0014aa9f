// The keyboard on a bare form, through real key events: typed characters,
// Tab moving the highlight, the keys that click it while it is drawn, the
// mouse hiding it, and what readers are told. Which key does what where is
// HighlightKeysTest's table; these prove the form acts on it.

#include "ControlEvents.h"
#include "TForm.h"

#include <QMenu>
#include <QTest>

#include "ControlsOnAWindow.h"
#include "HighlightRing.h"

#include <string>

namespace {

// The window's controls and a second button, at 100,20; the highlight
// visits the two buttons.
class KeyboardOnAForm : public ControlsOnAWindow<TForm> {
protected:
    void AddControls() override
    {
        Second = new TSpeedButton(Ground());
        Second->SetBounds(100, 20, 40, 20);
        Second->OnClick = [this] { Events << "click2"; };
        Window->SetKeyboardOrder({ Button, Second });
        Window->OnKeyPress = [this](char& key) { Keys.push_back(key); };
    }

    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(Handle(), key, modifiers); }
    QImage Picture() const { return Window->grab().toImage(); }

    TSpeedButton* Second = nullptr;
    std::string Keys;
};

TEST_F(KeyboardOnAForm, TypedCharactersReachTheWindowAsBytes)
{
    Window->SetKeyboardOrder({}); // Tab is a typed character too
    QTest::mouseClick(Handle(), Qt::LeftButton, {}, Inside()); // a button never takes the focus
    QTest::keyClicks(Window.get(), QStringLiteral("7a"));
    for (const QString& text : { QStringLiteral("\u00e9"), QStringLiteral("\u20ac") })
        QTest::sendKeyEvent(QTest::Click, Window.get(), Qt::Key_unknown, text, Qt::NoModifier);
    QTest::keyClick(Handle(), Qt::Key_Tab);
    EXPECT_EQ(Keys, std::string("7a\xe9\t")) << "the euro sign has no byte and is not passed on";
    EXPECT_EQ(QApplication::focusWidget(), Window.get());
    EXPECT_EQ(Window->KeyboardHighlight(), nullptr);
}

TEST_F(KeyboardOnAForm, TabMovesTheHighlightAndTypesNothing)
{
    EXPECT_EQ(Window->KeyboardHighlight(), nullptr);
    Key(Qt::Key_Tab);
    EXPECT_EQ(Window->KeyboardHighlight(), Button);
    Key(Qt::Key_Tab);
    EXPECT_EQ(Window->KeyboardHighlight(), Second);
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Window->KeyboardHighlight(), Button);
    EXPECT_TRUE(Window->KeyboardHighlightShown());
    EXPECT_EQ(QApplication::focusWidget(), Window.get()) << "Qt's focus stays with the window";
    EXPECT_EQ(Keys, "");
    EXPECT_TRUE(Events.isEmpty());
}

// Space is a left click; the Menu key a right click, whose menu opens at the
// control and is worked with the keys; closed by Escape, it leaves the
// highlight drawn where it was, and the next Tab goes on from there.
TEST_F(KeyboardOnAForm, TheKeysThatClickActAsTheMouseAndTheMenuLeavesTheHighlight)
{
    Key(Qt::Key_Tab);
    Key(Qt::Key_Space);
    EXPECT_EQ(Events, QStringList({ "click", "up0" }));

    Events.clear();
    Key(Qt::Key_Menu);
    EXPECT_EQ(Events, QStringList({ "up1" }));
    QMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(QRect(Button->mapToGlobal(QPoint(0, 0)), Button->size()).contains(menu->pos()));
    QTest::keyClick(menu, Qt::Key_Escape);
    EXPECT_EQ(OpenMenu(), nullptr);
    EXPECT_EQ(Window->KeyboardHighlight(), Button);
    EXPECT_TRUE(Window->KeyboardHighlightShown());

    Key(Qt::Key_Menu);
    ASSERT_NE(OpenMenu(), nullptr);
    QTest::keyClick(OpenMenu(), Qt::Key_Down);
    QTest::keyClick(OpenMenu(), Qt::Key_Return);
    EXPECT_EQ(Events, QStringList({ "up1", "up1", "item" }));
    EXPECT_EQ(OpenMenu(), nullptr);
    EXPECT_EQ(Keys, "") << "the keys that click reach no key handler";

    Key(Qt::Key_Tab);
    EXPECT_EQ(Window->KeyboardHighlight(), Second) << "the keyboard is the window's again";
}

// A mouse click on a control of the order moves the highlight there unseen;
// the keys that click are then typed characters, and the next Tab shows it
// on the control after.
TEST_F(KeyboardOnAForm, TheMouseMovesTheHighlightWithoutShowingIt)
{
    const QImage unseen = Picture();
    Key(Qt::Key_Tab);
    QTest::mouseClick(Handle(), Qt::LeftButton, {}, Second->mapTo(Window.get(), QPoint(5, 5)));
    EXPECT_EQ(Events, QStringList({ "click2" }));
    EXPECT_EQ(Window->KeyboardHighlight(), Second);
    EXPECT_FALSE(Window->KeyboardHighlightShown());
    EXPECT_EQ(Picture(), unseen);

    Key(Qt::Key_Space);
    Key(Qt::Key_Menu);
    EXPECT_EQ(Events, QStringList({ "click2" })) << "a hidden highlight clicks nothing";
    EXPECT_EQ(OpenMenu(), nullptr);
    EXPECT_EQ(Keys, " ");
    EXPECT_EQ(Picture(), unseen);

    Key(Qt::Key_Tab);
    EXPECT_EQ(Window->KeyboardHighlight(), Button) << "the next Tab goes on from where the mouse was";
    EXPECT_TRUE(Window->KeyboardHighlightShown());
    // A right release on the label, which is in no order, leaves it there.
    QTest::mouseClick(Handle(), Qt::RightButton, {}, Cover->mapTo(Window.get(), QPoint(2, 2)));
    EXPECT_EQ(Window->KeyboardHighlight(), Button);
}

TEST_F(KeyboardOnAForm, TheHighlightIsARectangleAroundTheControlDrawnOnlyAfterAKey)
{
    const QImage before = Picture();
    Key(Qt::Key_Tab);
    const QRect control(Button->mapTo(Window.get(), QPoint(0, 0)), Button->size());
    TRingBands bands;
    EXPECT_TRUE(RingAroundControl(before, Picture(), control, &bands));
    EXPECT_NE(bands.Inner, before.pixelColor(control.topLeft() - QPoint(1, 1)));
}

// Readers and magnifiers follow the highlight by the focus event the readers
// make of each move told on the controls' channel: every move by the
// keyboard, and the highlight again when a menu it opened closes; nothing
// when the mouse moves it unseen or a key clicks.
TEST_F(KeyboardOnAForm, EachMoveByTheKeyboardIsToldOnTheControlsChannel)
{
    QStringList told;
    QObject listener;
    QObject::connect(
        &TControlEvents::Channel(), &TControlEvents::Told, &listener, [&told](const TControlEvent& event) {
            if (event.Kind == ceHighlightMoved)
                told << (event.Control ? event.Control->Name() : QStringLiteral("none"));
        });
    Button->SetName("Button");
    Second->SetName("Second");

    Key(Qt::Key_Tab);
    Key(Qt::Key_Tab);
    EXPECT_EQ(told, QStringList({ "Button", "Second" }));
    QTest::mouseClick(Handle(), Qt::LeftButton, {}, Inside());
    EXPECT_EQ(told, QStringList({ "Button", "Second" })) << "the mouse moves it unseen";
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    Key(Qt::Key_Space);
    EXPECT_EQ(Events.count("click2"), 1);
    EXPECT_EQ(told, QStringList({ "Button", "Second", "Second" })) << "a click moves nothing";
    Key(Qt::Key_Tab);
    Key(Qt::Key_Menu);
    ASSERT_NE(OpenMenu(), nullptr);
    EXPECT_EQ(told.size(), 4) << "the menu has the keyboard while it is open";
    QTest::keyClick(OpenMenu(), Qt::Key_Escape);
    EXPECT_EQ(told, QStringList({ "Button", "Second", "Second", "Button", "Button" }))
        << "back from the menu";
}

} // namespace
