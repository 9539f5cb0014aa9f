// The keyboard on a bare form: the highlight's moves over the keyboard order,
// the keys that click it while it is drawn, and typed characters.

#include <QKeySequence>
#include <QMenu>

#include "ControlsOnAForm.h"
#include "HighlightRing.h"

namespace {

TEST_F(ControlsOnAForm, TypedCharactersReachTheWindowAsBytes)
{
    Form->SetKeyboardOrder({}); // Tab is a typed character too
    QTest::mouseClick(Window(), Qt::LeftButton, {}, Inside()); // a button never takes the focus
    QTest::keyClicks(Form.get(), QStringLiteral("7a"));
    for (const QString& text : { QStringLiteral("\u00e9"), QStringLiteral("\u20ac") })
        QTest::sendKeyEvent(QTest::Click, Form.get(), Qt::Key_unknown, text, Qt::NoModifier);
    QTest::keyClick(Window(), Qt::Key_Tab);
    EXPECT_EQ(Keys, std::string("7a\xe9\t")) << "the euro sign has no byte and is not passed on";
    EXPECT_EQ(QApplication::focusWidget(), Form.get());
}

TEST_F(ControlsOnAForm, TabAndShiftTabWrapAroundTheOrder)
{
    EXPECT_EQ(Form->KeyboardHighlight(), nullptr);
    Key(Qt::Key_Tab);
    EXPECT_EQ(Form->KeyboardHighlight(), Button);
    Key(Qt::Key_Tab);
    EXPECT_EQ(Form->KeyboardHighlight(), Second);
    Key(Qt::Key_Tab);
    EXPECT_EQ(Form->KeyboardHighlight(), Button);
    Key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(Form->KeyboardHighlight(), Second);
    EXPECT_TRUE(Form->KeyboardHighlightShown());
    EXPECT_EQ(QApplication::focusWidget(), Form.get()) << "Qt's focus stays with the window";
    EXPECT_EQ(Keys, "") << "Tab moves the highlight and types nothing";
    EXPECT_TRUE(Events.isEmpty());
}

TEST_F(ControlsOnAForm, TheFirstShiftTabGoesToTheLastControl)
{
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Form->KeyboardHighlight(), Second);
}

TEST_F(ControlsOnAForm, KeysClickTheHighlightedControlAsTheMouseDoes)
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
    Key(Qt::Key_Tab);
    for (const Case& c : cases) {
        Events.clear();
        Key(c.Key, c.Modifiers);
        EXPECT_EQ(Events, c.Events) << QKeySequence(c.Key | c.Modifiers).toString().toStdString();
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        EXPECT_EQ(menu != nullptr, c.Menu) << QKeySequence(c.Key).toString().toStdString();
        if (!menu)
            continue;
        // The menu opens at the control, and Escape leaves the highlight there.
        EXPECT_TRUE(QRect(Button->mapToGlobal(QPoint(0, 0)), Button->size()).contains(menu->pos()));
        QTest::keyClick(menu, Qt::Key_Escape);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_EQ(Form->KeyboardHighlight(), Button);
        EXPECT_TRUE(Form->KeyboardHighlightShown());
    }
    EXPECT_EQ(Keys, " ") << "only Ctrl+Space is typed: the keys that click reach no key handler";
}

TEST_F(ControlsOnAForm, TheMenuIsWorkedWithTheKeys)
{
    Key(Qt::Key_Tab);
    Key(Qt::Key_Menu);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
    EXPECT_EQ(Events, QStringList({ "up1", "item" }));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(ControlsOnAForm, WithoutAHighlightTheKeysAreTypedAndDigitsAlwaysAre)
{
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

TEST_F(ControlsOnAForm, TheMouseMovesTheHighlightWithoutShowingIt)
{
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

TEST_F(ControlsOnAForm, TheHighlightIsARectangleAroundTheControlDrawnOnlyAfterAKey)
{
    const QImage before = Form->grab().toImage();
    Key(Qt::Key_Tab);
    const QRect control(Button->mapTo(Form.get(), QPoint(0, 0)), Button->size());
    TRingBands bands;
    EXPECT_TRUE(RingAroundControl(before, Form->grab().toImage(), control, &bands));
    EXPECT_NE(bands.Inner, before.pixelColor(control.topLeft() - QPoint(1, 1)));
}

TEST_F(ControlsOnAForm, AWindowWithoutAnOrderTypesTab)
{
    Form->SetKeyboardOrder({});
    Key(Qt::Key_Tab);
    EXPECT_EQ(Keys, "\t");
    EXPECT_EQ(Form->KeyboardHighlight(), nullptr);
}

} // namespace
