// The mouse on a control, the same for every kind: which control gets a
// release, when a click fires, a label on top taking the mouse, and the
// speed button's pressed look.

#include <QMouseEvent>
#include <QTest>

#include "ControlsOnAWindow.h"

namespace {

// The controls on a bare ground of their own, without the form.
using ControlsAlone = ControlsOnAWindow<TClientArea>;

TEST_F(ControlsAlone, ClickFiresBeforeTheReleaseAndOnlyForALeftPressAndReleaseInside)
{
    QTest::mouseClick(Handle(), Qt::LeftButton, {}, Inside());
    QTest::mouseClick(Handle(), Qt::MiddleButton, {}, Inside());
    EXPECT_EQ(Events, QStringList({ "click", "up0", "up2" }));

    Events.clear();
    QTest::mousePress(Handle(), Qt::LeftButton, {}, Inside());
    QTest::mouseMove(Handle(), QPoint(150, 80));
    QTest::mouseRelease(Handle(), Qt::LeftButton, {}, QPoint(150, 80));
    EXPECT_EQ(Events, QStringList({ "up0" })) << "released outside: the button still gets the release";

    Events.clear();
    QTest::mouseDClick(Handle(), Qt::LeftButton, {}, Inside());
    EXPECT_EQ(Events, QStringList({ "click", "up0", "up0" }));
}

TEST_F(ControlsAlone, ALabelOnTopTakesTheMouseAndDoesNothing)
{
    const QPoint onLabel = Cover->mapTo(Window.get(), QPoint(3, 5));
    ASSERT_TRUE(Button->geometry().contains(Cover->geometry().topLeft() + QPoint(3, 5)));
    QTest::mouseClick(Handle(), Qt::LeftButton, {}, onLabel);
    QTest::mouseClick(Handle(), Qt::RightButton, {}, onLabel);
    EXPECT_TRUE(Events.isEmpty());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// The speed button looks pressed, its caption one pixel down and right, while
// the left button is held down on it: after the first press of a double
// click and after its second.
TEST_F(ControlsAlone, TheSpeedButtonLooksPressedWhileTheLeftButtonIsDownOnIt)
{
    const QRect up = Button->DrawnText().Area;
    ASSERT_EQ(up, Button->rect());
    const QRect down = up.translated(1, 1);
    const QImage unpressed = Button->grab().toImage();

    QTest::mousePress(Handle(), Qt::LeftButton, {}, Inside());
    EXPECT_EQ(Button->DrawnText().Area, down);
    EXPECT_NE(Button->grab().toImage(), unpressed) << "drawn pressed";
    QTest::mouseRelease(Handle(), Qt::LeftButton, {}, Inside());
    EXPECT_EQ(Button->DrawnText().Area, up);
    EXPECT_EQ(Button->grab().toImage(), unpressed);

    // A double click as Qt gives it: press, release, and the second press
    // as a double-click event.
    const auto send = [this](QEvent::Type type, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(5, 10), Button->mapToGlobal(QPointF(5, 10)), Qt::LeftButton, buttons,
            Qt::NoModifier);
        QCoreApplication::sendEvent(Button, &event);
    };
    send(QEvent::MouseButtonPress, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    send(QEvent::MouseButtonDblClick, Qt::LeftButton);
    EXPECT_EQ(Button->DrawnText().Area, down) << "the second press of a double click";
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    EXPECT_EQ(Button->DrawnText().Area, up);

    // A right or middle press gives no pressed look.
    for (const Qt::MouseButton other : { Qt::RightButton, Qt::MiddleButton }) {
        QTest::mousePress(Handle(), other, {}, Inside());
        EXPECT_EQ(Button->DrawnText().Area, up) << other;
        QTest::mouseRelease(Handle(), other, {}, Inside());
        CloseOpenPopup();
    }
    EXPECT_EQ(Events, QStringList({ "click", "up0", "click", "up0", "up0", "up1", "up2" }));
}

} // namespace
