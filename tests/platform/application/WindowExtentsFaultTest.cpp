// Whether Qt's own AT-SPI bridge answers a widget's extents in window
// coordinates with the widget's size, on plain Qt widgets with nothing of
// ours in front of the bridge: the guard on readers' calls answers those
// extents itself for as long as Qt gets them wrong
// (STREVONA_QT_WINDOW_EXTENTS_KEEP_BOTTOM_RIGHT). When this fails, Qt has
// changed, and the range in QtVersionRanges.h is to be measured again.
// Runs on a real X server with the accessibility bus.

#include "QtVersionRanges.h"

#include <QAccessible>
#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusReply>
#include <QMainWindow>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Qt's name for its connection to the accessibility bus.
const QString BridgeConnection = QStringLiteral("a11y");

QString AccessibilityBusAddress()
{
    const QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"),
        QStringLiteral("/org/a11y/bus"), QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress"));
    const QDBusReply<QString> reply = QDBusConnection::sessionBus().call(call);
    return reply.isValid() ? reply.value() : QString();
}

TEST(WindowExtentsFault, QtsBridgeKeepsTheBottomRightOnTheScreenOnlyInItsRange)
{
    const QString address = AccessibilityBusAddress();
    ASSERT_FALSE(address.isEmpty())
        << "no accessibility bus (run it in tools/session/run-in-session --x --atspi)";

    // A main window, which Qt's bridge takes for a window (a bare widget it does not).
    QMainWindow window;
    window.setGeometry(200, 150, 400, 300);
    window.setCentralWidget(new QWidget);
    auto* child = new QWidget(window.centralWidget());
    child->setGeometry(30, 40, 50, 20);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(QTest::qWaitFor([] { return QDBusConnection(BridgeConnection).isConnected(); }, 10000))
        << "Qt's bridge did not connect to the accessibility bus";
    const QString bridge = QDBusConnection(BridgeConnection).baseService();

    // Asked as a reader asks, from a connection of its own: the bridge answers on the event loop.
    QDBusConnection reader = QDBusConnection::connectToBus(address, QStringLiteral("reader"));
    ASSERT_TRUE(reader.isConnected());
    const QString path = QStringLiteral("/org/a11y/atspi/accessible/%1")
                             .arg(QAccessible::uniqueId(QAccessible::queryAccessibleInterface(child)));
    QDBusMessage call = QDBusMessage::createMethodCall(
        bridge, path, QStringLiteral("org.a11y.atspi.Component"), QStringLiteral("GetExtents"));
    call << uint(1); // window coordinates
    QDBusPendingCall pending = reader.asyncCall(call, 10000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pending.isFinished(); }, 12000));
    const QDBusMessage reply = pending.reply();
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();

    int x = 0, y = 0, width = 0, height = 0;
    const QDBusArgument box = reply.arguments().front().value<QDBusArgument>();
    box.beginStructure();
    box >> x >> y >> width >> height;
    box.endStructure();
    // The child stands where it was put in the window, whatever frame the window has.
    const QRect inWindow(child->mapTo(&window, QPoint()), child->size());
    ASSERT_EQ(QPoint(x, y), inWindow.topLeft());
    const bool keepsBottomRight = QSize(width, height) != inWindow.size();
    EXPECT_EQ(keepsBottomRight, bool(STREVONA_QT_WINDOW_EXTENTS_KEEP_BOTTOM_RIGHT))
        << "Qt " << qVersion() << " answers " << width << " x " << height << " for a widget of 50 x 20: "
        << "measure STREVONA_QT_WINDOW_EXTENTS_KEEP_BOTTOM_RIGHT's range again";
    QDBusConnection::disconnectFromBus(QStringLiteral("reader"));
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Qt serves its objects on the accessibility bus only when asked to.
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
