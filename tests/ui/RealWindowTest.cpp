#include "Unit1.h"

#include "TMemo.h"
#include "TPopupMenu.h"
#include "TouchInput.h"
#include "WindowManager.h"
#include "XcbConnection.h"

#include "ConsoleState.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QPointingDevice>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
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

// The window is the active one once it opens, with a window manager (which
// activates it) and without one (where it takes the focus itself), and it
// never takes the focus from another window. When the focus goes to nobody
// (the other window hides, or a client gives it to the pointer's root) it is
// active again: taken back by itself where no manager runs; under openbox
// the manager gives it, and the window leaves that to the manager.
TEST(WindowOnXServer, IsActiveOnceOpenAndTakesBackOnlyAFocusNobodyHolds)
{
    int focusLost = 0; // times the application's focus went to none of its windows
    TForm1 form;
    form.showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form, Patience)) << "once open";
    EXPECT_EQ(QGuiApplication::focusWindow(), form.windowHandle());
    QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, &form,
        [&focusLost](const QWindow* focus) { focusLost += focus ? 0 : 1; });

    QWidget other;
    other.setWindowTitle(QStringLiteral("Another window"));
    other.resize(200, 100);
    ASSERT_TRUE(ShowActive(other));
    QTest::qWait(1000);
    EXPECT_TRUE(other.isActiveWindow()) << "the window took the focus from another window";
    EXPECT_FALSE(form.isActiveWindow());

    other.hide();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form, Patience)) << "after the other window hid";

    focusLost = 0;
    xcb_connection_t* connection = QtXcbConnection();
    ASSERT_NE(connection, nullptr);
    xcb_set_input_focus(
        connection, XCB_INPUT_FOCUS_POINTER_ROOT, XCB_INPUT_FOCUS_POINTER_ROOT, XCB_CURRENT_TIME);
    xcb_flush(connection);
    if (!WindowManagerExpected()) { // a manager may give the focus back before Qt sees it gone
        ASSERT_TRUE(QTest::qWaitFor([&focusLost] { return focusLost > 0; }, Patience)) << "the focus stayed";
    }
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form, Patience)) << "after the focus went to nobody";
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

// Real mouse and key events, as from the operator's hands: xdotool sends
// them to the X server through its XTEST extension. After a click on pan/tilt
// marker 14 the keyboard highlight stands there unseen, and no key that
// clicks may act on it; a Tab shows it on camera 15, and only then does
// Return select.
TEST(WindowOnXServer, StrayKeysAfterAClickActOnNothingUntilTabShowsTheHighlight)
{
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        GTEST_SKIP() << "xdotool is not installed (scripts/install-deps installs it)";
    TheConsole = TConsoleState {};
    TForm1 form;
    form.showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form, Patience));
    int menusShown = 0;
    QObject::connect(form.PopupMenu1->Menu(), &QMenu::aboutToShow, [&menusShown] { ++menusShown; });
    const auto centre = [](const QWidget* control) { return control->mapToGlobal(control->rect().center()); };
    // Runs xdotool, then lets the window take what the X server sends it.
    const auto xdotool = [](const QStringList& arguments) {
        QProcess tool;
        tool.start(QStringLiteral("xdotool"), arguments);
        const bool done = tool.waitForFinished(Patience) && tool.exitCode() == 0;
        QTest::qWait(300);
        return done;
    };
    const auto moveTo = [&](QPoint at) {
        return QStringList { QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
            QString::number(at.y()) };
    };

    ASSERT_TRUE(xdotool(moveTo(centre(form.SiteControl("Image14"))) + QStringList { "click", "1" }));
    ASSERT_TRUE(QTest::qWaitFor([&form] { return form.Memo4->Text() == "14"; }, Patience))
        << "Brandeggio reads " << form.Memo4->Text().toStdString();
    // A typed number, so that a stray key that clicked 14 again would show.
    ASSERT_TRUE(xdotool({ "type", "77" }));
    ASSERT_TRUE(QTest::qWaitFor([&form] { return form.Memo4->Text() == "77"; }, Patience));
    ASSERT_EQ(form.KeyboardHighlight(), form.SiteControl("Image14"));

    // A point of the plan with no other control over it.
    QPoint bare;
    const QWidget* plan = form.SiteControl("Image100");
    for (int y = 0; y < plan->height() && bare.isNull(); y += 10)
        for (int x = 0; x < plan->width() && bare.isNull(); x += 10)
            if (form.ClientArea()->childAt(plan->mapTo(form.ClientArea(), QPoint(x, y))) == plan)
                bare = plan->mapToGlobal(QPoint(x, y));
    ASSERT_FALSE(bare.isNull());

    const struct {
        const char* What;
        QStringList Arguments;
    } strays[] = {
        { "a right click on a display, Down and Return",
            moveTo(centre(form.Memo2)) + QStringList { "click", "3", "key", "Down", "Return" } },
        { "a right click on the plan, Down and Return",
            moveTo(bare) + QStringList { "click", "3", "key", "Down", "Return" } },
        { "Return", { "key", "Return" } },
        { "a space", { "key", "space" } },
        { "the Menu key", { "key", "Menu" } },
        { "Shift+F10", { "key", "shift+F10" } },
        { "keypad Enter", { "key", "KP_Enter" } },
    };
    for (const auto& stray : strays) {
        SCOPED_TRACE(stray.What);
        ASSERT_TRUE(xdotool(stray.Arguments));
        EXPECT_EQ(menusShown, 0);
        ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
        const QStringList displays { form.Memo1->Text(), form.Memo2->Text(), form.Memo3->Text(),
            form.Memo4->Text() };
        EXPECT_EQ(displays.join(' ').toStdString(), "0 0 0 77");
        EXPECT_EQ(TheConsole.FCurrentCamera, 14);
        EXPECT_FALSE(form.KeyboardHighlightShown());
    }

    ASSERT_TRUE(xdotool({ "key", "Tab" }));
    ASSERT_TRUE(QTest::qWaitFor([&form] { return form.KeyboardHighlightShown(); }, Patience));
    EXPECT_EQ(form.KeyboardHighlight(), form.SiteControl("Image15"));
    EXPECT_EQ(form.Memo4->Text(), "77") << "Tab only shows the highlight";
    ASSERT_TRUE(xdotool({ "key", "Return" }));
    EXPECT_TRUE(QTest::qWaitFor([&form] { return form.Memo4->Text() == "15"; }, Patience))
        << "Brandeggio reads " << form.Memo4->Text().toStdString();
    EXPECT_EQ(menusShown, 0);
}

} // namespace
