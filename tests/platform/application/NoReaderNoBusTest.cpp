// Run on a session bus of its own, offscreen, where Qt's accessibility bridge
// never starts: the console must then follow no accessibility bus, so no
// watch on the session bus hangs below the application object (the rejoin's
// and its watcher would).

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusServiceWatcher>

#include <gtest/gtest.h>

namespace {

TEST(NoReader, TheConsoleFollowsNoAccessibilityBus)
{
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) << "runs on a session bus";
    QCoreApplication::processEvents();
    ASSERT_FALSE(QAccessible::isActive());
    const auto watches = QCoreApplication::instance()->findChildren<QDBusServiceWatcher*>();
    EXPECT_TRUE(watches.isEmpty()) << watches.size() << " session-bus watches without a reader";
}

} // namespace
