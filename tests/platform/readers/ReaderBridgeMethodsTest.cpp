// The methods the reader-call rules let through are the methods Qt's AT-SPI
// bridge says it serves, with the same arguments: asked of the bridge itself
// on the accessibility bus (Introspect on every object of a window with a
// control of every kind, its scroll bars and an open pop-up menu), for the
// Qt this runs on. A method the bridge serves that the rules lack is refused
// to every reader; one the rules have that the bridge lacks, or with other
// arguments, lets through calls Qt reads wrongly. Runs on a real X server
// with the accessibility bus.

#include "ControlReaders.h"
#include "ReaderCallRules.h"
#include "TForm.h"
#include "TImage.h"
#include "TLabel.h"
#include "TMemo.h"
#include "TPanel.h"
#include "TPopupMenu.h"
#include "TSpeedButton.h"

#include <QAccessible>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusReply>
#include <QSet>
#include <QTest>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include "WindowHelpers.h"

#include <algorithm>
#include <iostream>
#include <vector>

namespace {

// Qt's name for its connection to the accessibility bus, and the root of its objects.
const QString BridgeConnection = QStringLiteral("a11y");
const QString ObjectsPath = QStringLiteral("/org/a11y/atspi/accessible/");

QString AccessibilityBusAddress()
{
    const QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"),
        QStringLiteral("/org/a11y/bus"), QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress"));
    const QDBusReply<QString> reply = QDBusConnection::sessionBus().call(call);
    return reply.isValid() ? reply.value() : QString();
}

// The AT-SPI methods an introspection names, as "interface.Member(in-signature)".
QSet<QString> AtSpiMethodsIn(const QString& xml)
{
    QSet<QString> methods;
    QXmlStreamReader reader(xml);
    QString interface, member, signature;
    while (!reader.atEnd()) {
        reader.readNext();
        const auto name = reader.name();
        if (reader.isStartElement() && name == QLatin1String("interface")) {
            interface = reader.attributes().value(QLatin1String("name")).toString();
        } else if (reader.isStartElement() && name == QLatin1String("method")) {
            member = reader.attributes().value(QLatin1String("name")).toString();
            signature.clear();
        } else if (reader.isStartElement() && name == QLatin1String("arg") && !member.isEmpty()
            && reader.attributes().value(QLatin1String("direction")) == QLatin1String("in")) {
            signature += reader.attributes().value(QLatin1String("type"));
        } else if (reader.isEndElement() && name == QLatin1String("method")) {
            if (interface.startsWith(QLatin1String("org.a11y.atspi.")))
                methods << QStringLiteral("%1.%2(%3)").arg(interface, member, signature);
            member.clear();
        }
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return methods;
}

// A zero of a D-Bus basic type, for a call's argument.
QVariant Zero(QChar type)
{
    switch (type.toLatin1()) {
    case 'i':
        return 0;
    case 'u':
        return 0u;
    case 'd':
        return 0.0;
    case 'b':
        return false;
    case 's':
        return QString();
    default:
        ADD_FAILURE() << "no zero for the D-Bus type " << type.toLatin1();
        return {};
    }
}

std::string Listed(const QSet<QString>& names)
{
    QStringList sorted(names.begin(), names.end());
    sorted.sort();
    return sorted.isEmpty() ? std::string("none") : sorted.join(QStringLiteral("\n  ")).toStdString();
}

TEST(ReaderBridgeMethods, TheRulesLetThroughExactlyWhatQtsBridgeServes)
{
    const QString address = AccessibilityBusAddress();
    ASSERT_FALSE(address.isEmpty())
        << "no accessibility bus (run it in tools/session/run-in-session --x --atspi)";

    TForm form;
    new TLabel(form.ClientArea());
    new TMemo(form.ClientArea());
    new TImage(form.ClientArea());
    auto* button = new TSpeedButton(form.ClientArea());
    auto* panel = new TPanel(form.ClientArea());
    panel->SetBounds(0, 0, 600, 400); // larger than the window: its scroll bars show
    auto* menu = new TPopupMenu(&form);
    menu->AddItem("Item1", "One");
    button->SetPopupMenu(menu);
    form.resize(200, 150);
    ASSERT_TRUE(ShowActive(form));
    QAccessible::queryAccessibleInterface(button)->actionInterface()->doAction(
        QAccessibleActionInterface::showMenuAction());
    ASSERT_NE(OpenMenu(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([] { return QDBusConnection(BridgeConnection).isConnected(); }, 10000))
        << "Qt's bridge did not connect to the accessibility bus";
    const QString bridge = QDBusConnection(BridgeConnection).baseService();

    QStringList paths { ObjectsPath + QStringLiteral("root") };
    QSet<QObject*> met;
    std::vector<QAccessibleInterface*> pending { QAccessible::queryAccessibleInterface(&form),
        QAccessible::queryAccessibleInterface(OpenMenu()) };
    while (!pending.empty()) {
        QAccessibleInterface* object = pending.back();
        pending.pop_back();
        if (!object || met.contains(object->object()))
            continue;
        met << object->object();
        paths << ObjectsPath + QString::number(QAccessible::uniqueId(object));
        for (int i = 0; i < object->childCount(); ++i)
            pending.push_back(object->child(i));
    }
    EXPECT_GT(met.size(), 10);

    // Asked as a reader asks, from a connection of its own: the bridge answers on the event loop.
    QDBusConnection reader = QDBusConnection::connectToBus(address, QStringLiteral("reader"));
    ASSERT_TRUE(reader.isConnected());
    QSet<QString> served;
    for (const QString& path : paths) {
        const QDBusMessage call = QDBusMessage::createMethodCall(bridge, path,
            QStringLiteral("org.freedesktop.DBus.Introspectable"), QStringLiteral("Introspect"));
        QDBusPendingCall answer = reader.asyncCall(call, 10000);
        ASSERT_TRUE(QTest::qWaitFor([&] { return answer.isFinished(); }, 12000)) << path.toStdString();
        const QDBusMessage reply = answer.reply();
        ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage)
            << path.toStdString() << ": " << reply.errorMessage().toStdString();
        served += AtSpiMethodsIn(reply.arguments().value(0).toString());
    }
    QSet<QString> ruled;
    for (const QString& method : ReaderCallMethods())
        if (method.startsWith(QLatin1String("org.a11y.atspi.")))
            ruled << method;
    ASSERT_FALSE(served.isEmpty());

    // Qt's introspection leaves out a method or two that it answers all the
    // same (Accessible.GetInterfaces): a ruled method it does not list is
    // called, with zeros for its arguments, on each object in turn, and
    // counts as served when one of them answers it without an error. One it
    // lists with other arguments does not count: Qt would read it wrongly.
    for (const QString& method : ruled - served) {
        const qsizetype open = method.indexOf(QLatin1Char('('));
        const qsizetype dot = method.lastIndexOf(QLatin1Char('.'), open);
        const QString interface = method.left(dot);
        const QString member = method.mid(dot + 1, open - dot - 1);
        const QString signature = method.mid(open + 1, method.size() - open - 2);
        // Listed with other arguments: Qt reads what it lists, whatever comes.
        if (std::ranges::any_of(
                served, [&](const QString& listed) { return listed.startsWith(method.left(open + 1)); }))
            continue;
        std::string answer = "no object answers it";
        for (const QString& path : paths) {
            QDBusMessage call = QDBusMessage::createMethodCall(bridge, path, interface, member);
            for (const QChar type : signature)
                call << Zero(type);
            QDBusPendingCall pendingReply = reader.asyncCall(call, 2000);
            ASSERT_TRUE(QTest::qWaitFor([&] { return pendingReply.isFinished(); }, 4000))
                << method.toStdString();
            const QDBusMessage reply = pendingReply.reply();
            if (reply.type() == QDBusMessage::ReplyMessage) {
                served << method;
                answer = "answered on " + path.toStdString();
                break;
            }
            answer = "no object answers it (" + reply.errorName().toStdString() + ")";
        }
        std::cout << method.toStdString() << ", which Qt's introspection does not list: " << answer
                  << std::endl;
    }
    CloseOpenPopup();
    QDBusConnection::disconnectFromBus(QStringLiteral("reader"));

    EXPECT_TRUE(served == ruled) << "Qt " << qVersion() << "'s bridge serves, and the rules lack:\n  "
                                 << Listed(served - ruled)
                                 << "\nthe rules let through, and the bridge lacks:\n  "
                                 << Listed(ruled - served);
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Qt serves its objects on the accessibility bus only when asked to.
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    QApplication application(argc, argv);
    InstallControlReaders();
    return RUN_ALL_TESTS();
}
