#include "Unit1.h"

#include "TMemo.h"
#include "TouchInput.h"
#include "WindowManager.h"

#include "ConsoleState.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QPointingDevice>
#include <QProcess>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include "WindowHelpers.h"

#include <cstdlib>
#include <string>

// The window on a real X server (run-on-x-server starts one), with a window
// manager or without: it opens maximised either way, and un-maximised its
// outer bounds, frame included, are the layout's.
namespace {

bool WindowManagerExpected()
{
    const char* manager = std::getenv("STREVONA_WINDOW_MANAGER");
    return manager && std::string(manager) != "none";
}

constexpr int Patience = 15000; // ms; a loaded machine may be slow to map and manage a window

// Waits, with the event loop running, until x_window_probe (STREVONA_X_PROBE)
// sees the window's outer window at `bounds`; empty then, else what it saw.
std::string OuterBoundsOnTheServer(const QWidget& window, const QRect& bounds)
{
    const char* probe = std::getenv("STREVONA_X_PROBE");
    if (!probe)
        return "STREVONA_X_PROBE does not name x_window_probe (run-on-x-server sets it)";
    QProcess process;
    process.start(QString::fromLocal8Bit(probe),
        { "bounds", window.windowTitle(), QString::number(Patience / 1000), QString::number(bounds.x()),
            QString::number(bounds.y()), QString::number(bounds.width()), QString::number(bounds.height()) });
    if (!QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 2 * Patience))
        return "x_window_probe did not end";
    return process.exitCode() == 0 ? std::string() : process.readAll().trimmed().toStdString();
}

TEST(WindowOnXServer, OpensMaximisedAndRestoresToItsBounds)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    // run-on-x-server starts the program once the manager owns the screen.
    EXPECT_EQ(PlatformMaximisesWindows(), WindowManagerExpected());

    TForm1 form;
    form.showMaximized(); // as the application shows its main window
    const QRect available = form.screen()->availableGeometry();
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.frameGeometry() == available; }, Patience))
        << "covers " << form.frameGeometry().x() << "," << form.frameGeometry().y() << " "
        << form.frameGeometry().width() << "x" << form.frameGeometry().height();
    EXPECT_TRUE(form.isMaximized());

    form.showNormal();
    const QRect restored = form.RestoredBounds();
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.frameGeometry() == restored; }, Patience))
        << "restored to " << form.frameGeometry().x() << "," << form.frameGeometry().y() << " "
        << form.frameGeometry().width() << "x" << form.frameGeometry().height();
    // Under a window manager the frame takes its part of the bounds.
    EXPECT_EQ(form.geometry() != form.frameGeometry(), WindowManagerExpected());
    // The outer window as the server has it, the manager's frame included,
    // also once the manager has announced the restored frame's extents.
    EXPECT_EQ(OuterBoundsOnTheServer(form, restored), "");
}

// Touch on the window of a real X server. No touch device can reach an X
// server from outside here (Xvfb has none, XTEST has no touch, there is no
// uinput), so the touches enter Qt's input queue where the xcb platform puts
// those of a touch screen; the hold runs on the real press-and-hold timer.
// Touches from outside the program are tested on mutter (route_by_touch.py).
TEST(WindowOnXServer, RoutesCamera12ByAHoldAndATapAndSelects30ByATap)
{
    TheConsole = TConsoleState {};
    TForm1 form;
    form.showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form, Patience));
    const auto screen = MakeTouchScreen();
    const auto at = [&form](const char* name) {
        const QWidget* control = form.SiteControl(name);
        return control->mapTo(&form, control->rect().center());
    };

    QTest::touchEvent(form.windowHandle(), screen.get()).press(0, at("Image12"));
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, Patience));
    QTest::touchEvent(form.windowHandle(), screen.get()).release(0, at("Image12"));
    QMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu, Patience));
    const QPoint item = menu->actionGeometry(menu->actions().at(2)).center(); // VideoWall
    QTest::touchEvent(menu, screen.get()).press(0, item);
    QTest::touchEvent(menu, screen.get()).release(0, item);
    EXPECT_TRUE(QTest::qWaitFor([&form] { return form.Memo3->Text() == "12"; }, Patience))
        << form.Memo3->Text().toStdString();

    QTest::touchEvent(form.windowHandle(), screen.get()).press(0, at("Image30"));
    QTest::touchEvent(form.windowHandle(), screen.get()).release(0, at("Image30"));
    EXPECT_EQ(form.Memo4->Text(), "30");
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

} // namespace
