#pragma once

// What the tests that drive a real window share: bringing it to the front,
// the pop-up menu that is open, closing one a test left open, and a touch
// screen.

#include <QApplication>
#include <QMenu>
#include <QPointingDevice>
#include <QTest>
#include <QWidget>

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
