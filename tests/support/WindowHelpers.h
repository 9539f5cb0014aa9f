#pragma once

// What the tests that drive a real window share: bringing it to the front
// and closing a pop-up menu a test left open.

#include <QApplication>
#include <QTest>
#include <QWidget>

// Shows a top-level widget and waits until it is the active window, so that
// key events reach it as they reach a window in front of the operator.
[[nodiscard]] inline bool ShowActive(QWidget& window)
{
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

inline void CloseOpenPopup()
{
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
}
