// The mouse on a control, the same for every kind: which control gets a
// release, when a click fires, and a label on top taking the mouse.

#include <QTest>

#include "ControlsOnAWindow.h"

namespace {

TEST_F(ControlsOnAWindow, ClickFiresBeforeTheReleaseAndOnlyForALeftPressAndReleaseInside)
{
    QTest::mouseClick(Window(), Qt::LeftButton, {}, Inside());
    QTest::mouseClick(Window(), Qt::MiddleButton, {}, Inside());
    EXPECT_EQ(Events, QStringList({ "click", "up0", "up2" }));

    Events.clear();
    QTest::mousePress(Window(), Qt::LeftButton, {}, Inside());
    QTest::mouseMove(Window(), QPoint(150, 80));
    QTest::mouseRelease(Window(), Qt::LeftButton, {}, QPoint(150, 80));
    EXPECT_EQ(Events, QStringList({ "up0" })) << "released outside: the button still gets the release";

    Events.clear();
    QTest::mouseDClick(Window(), Qt::LeftButton, {}, Inside());
    EXPECT_EQ(Events, QStringList({ "click", "up0", "up0" }));
}

TEST_F(ControlsOnAWindow, ALabelOnTopTakesTheMouseAndDoesNothing)
{
    const QPoint onLabel = Cover->mapTo(Area.get(), QPoint(3, 5));
    ASSERT_TRUE(Button->geometry().contains(Cover->geometry().topLeft() + QPoint(3, 5)));
    QTest::mouseClick(Window(), Qt::LeftButton, {}, onLabel);
    QTest::mouseClick(Window(), Qt::RightButton, {}, onLabel);
    EXPECT_TRUE(Events.isEmpty());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

} // namespace
