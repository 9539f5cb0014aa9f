#pragma once

// What the tests that drive a real window share: bringing it to the front,
// the pop-up menu that is open, closing one a test left open, and a touch
// screen.

#include <QApplication>
#include <QMenu>
#include <QPointingDevice>
#include <QTest>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

// Shows a top-level widget and waits until it is the active window, so that
// key events reach it as they reach a window in front of the operator.
[[nodiscard]] inline bool ShowActive(QWidget& window)
{
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

// The pop-up menu open now, or nullptr.
inline QMenu* OpenMenu()
{
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// Where a menu opened at `point` (global) must stand: at the point where it
// fits on the screen there, else pushed aside but wholly on the screen. True
// when it fitted, so that a test can make sure some menu was checked at its
// point and the first branch is not dead.
inline bool ExpectMenuAt(const QMenu& menu, QPoint point, const char* what)
{
    const QRect screen = menu.screen()->availableGeometry();
    if (screen.contains(QRect(point, menu.size()))) {
        EXPECT_LT((menu.pos() - point).manhattanLength(), 3) << what << ": the menu opens at its point";
        return true;
    }
    EXPECT_TRUE(screen.contains(menu.geometry())) << what << ": pushed aside, the menu stays on the screen";
    return false;
}

inline void CloseOpenPopup()
{
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
}

// A touch screen for a test's touches. Qt registers the device and never
// frees it; deleting it unregisters it.
inline std::unique_ptr<QPointingDevice> MakeTouchScreen()
{
    return std::unique_ptr<QPointingDevice>(QTest::createTouchDevice(QInputDevice::DeviceType::TouchScreen));
}
