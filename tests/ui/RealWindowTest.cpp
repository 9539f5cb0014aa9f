#include "Unit1.h"

#include "WindowManager.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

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
    const QRect restored(215, 167, 783, 588);
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.frameGeometry() == restored; }, Patience))
        << "restored to " << form.frameGeometry().x() << "," << form.frameGeometry().y() << " "
        << form.frameGeometry().width() << "x" << form.frameGeometry().height();
    // Under a window manager the frame takes its part of the bounds.
    EXPECT_EQ(form.geometry() != form.frameGeometry(), WindowManagerExpected());
}

} // namespace
