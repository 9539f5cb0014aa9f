// Whether Qt sends an open pop-up menu the touches of a finger that was put
// down before the menu opened, on plain Qt widgets: the menus' touch follows
// only a touch whose fingers all just went down for as long as Qt does so
// (STREVONA_QT_MENU_GETS_HELD_FINGER). When this fails, Qt has changed, and
// the range in QtVersionRanges.h is to be measured again.

#include "QtVersionRanges.h"

#include <QMenu>
#include <QPointingDevice>
#include <QTest>
#include <QTouchEvent>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <set>

#include "WindowHelpers.h"

namespace {

// The ids of the fingers in the touch events a window gets.
class TFingersSeen final : public QObject {
public:
    std::set<int> Ids;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::TouchBegin || event->type() == QEvent::TouchUpdate
            || event->type() == QEvent::TouchEnd)
            for (const QEventPoint& point : static_cast<QTouchEvent*>(event)->points())
                Ids.insert(point.id());
        return false;
    }
};

TEST(MenuHeldFinger, QtSendsAnOpenMenuTheFingerHeldSinceBeforeItOpenedOnlyInItsRange)
{
    const auto screen = MakeTouchScreen();
    QWidget window;
    window.setAttribute(Qt::WA_AcceptTouchEvents);
    window.resize(400, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    const QPoint held(100, 100);
    QTest::touchEvent(window.windowHandle(), screen.get()).press(7, held);

    QMenu menu;
    menu.addAction(QStringLiteral("Monitor plasma"));
    menu.addAction(QStringLiteral("Acquisizione"));
    menu.popup(window.mapToGlobal(held));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    TFingersSeen seen;
    menu.windowHandle()->installEventFilter(&seen);

    QTest::touchEvent(window.windowHandle(), screen.get()).move(7, held + QPoint(2, 1));
    QTest::touchEvent(window.windowHandle(), screen.get()).release(7, held + QPoint(2, 1));
    const bool menuGotHeldFinger = seen.Ids.count(7) == 1;
    EXPECT_EQ(menuGotHeldFinger, bool(STREVONA_QT_MENU_GETS_HELD_FINGER))
        << "Qt " << qVersion() << (menuGotHeldFinger ? " sends" : " does not send")
        << " the menu the held finger's touches: measure STREVONA_QT_MENU_GETS_HELD_FINGER's range again";
}

} // namespace
