#include "ReaderCallGuard.h"

#include "QtVersionRanges.h"
#include "ReaderBusRejoin.h"
#include "ReaderCallRules.h"
#include "WindowExtents.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QPointer>
#include <QTimer>

namespace {

// Qt's names for its accessibility bus connection and the root of the
// objects it serves there.
const QString BusName = QStringLiteral("a11y");
const QString ObjectsPath = QStringLiteral("/org/a11y/atspi/accessible");

QAccessibleInterface* ObjectAt(const QString& path)
{
    if (!path.startsWith(ObjectsPath + QLatin1Char('/')))
        return nullptr;
    const QString id = path.mid(ObjectsPath.size() + 1);
    if (id == QLatin1String("root"))
        return QAccessible::queryAccessibleInterface(QCoreApplication::instance());
    bool number = false;
    const QAccessible::Id objectId = id.toUInt(&number);
    return number ? QAccessible::accessibleInterface(objectId) : nullptr;
}

TReaderObjectFacts FactsOf(const QString& path)
{
    QAccessibleInterface* object = ObjectAt(path);
    if (!object || !object->isValid())
        return {};
    QAccessibleTextInterface* text = object->textInterface();
    return { text ? text->characterCount() : 0 };
}

#if STREVONA_QT_WINDOW_EXTENTS_KEEP_BOTTOM_RIGHT
// The top-level window `object` stands in: the ancestor just below the
// application; nullptr for the application itself.
QAccessibleInterface* WindowOf(QAccessibleInterface* object)
{
    QAccessibleInterface* parent = object ? object->parent() : nullptr;
    while (parent && parent->role() != QAccessible::Application) {
        object = parent;
        parent = object->parent();
    }
    return parent ? object : nullptr;
}

// Answers Component.GetExtents in window coordinates; false when the object
// has no window, and Qt answers.
bool AnswerWindowExtents(const QDBusMessage& message, const QDBusConnection& connection)
{
    QAccessibleInterface* object = ObjectAt(message.path());
    QAccessibleInterface* window = object && object->isValid() ? WindowOf(object) : nullptr;
    if (!window)
        return false;
    const QRect extents = WindowExtents(object->rect(), window->rect());
    QDBusArgument box;
    box.beginStructure();
    box << extents.x() << extents.y() << extents.width() << extents.height();
    box.endStructure();
    return connection.send(message.createReply(QVariant::fromValue(box)));
}
#endif

class TReaderCallGuard final : public QDBusVirtualObject {
public:
    explicit TReaderCallGuard(QDBusVirtualObject* bridge)
        : QDBusVirtualObject(bridge)
        , FBridge(bridge)
    {
    }

    QString introspect(const QString& path) const override
    {
        return FBridge ? FBridge->introspect(path) : QString();
    }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if (!FBridge)
            return false;
        // Only a text's calls depend on the object; the rest are ruled without looking it up.
        const bool aboutText = message.interface().startsWith(QLatin1String("org.a11y.atspi."))
            && message.interface().endsWith(QLatin1String("Text"));
        const TReaderCallRuling ruling
            = RuleOnReaderCall(message.interface(), message.member(), message.signature(),
                message.arguments(), aboutText ? FactsOf(message.path()) : TReaderObjectFacts {});
        if (ruling.Verdict == rvRefuse) {
            connection.send(message.createErrorReply(ruling.Error,
                QStringLiteral("%1.%2(%3) is not answered here")
                    .arg(message.interface(), message.member(), message.signature())));
            return true;
        }
#if STREVONA_QT_WINDOW_EXTENTS_KEEP_BOTTOM_RIGHT
        if (ruling.Verdict == rvPass
            && AsksWindowExtents(message.interface(), message.member(), ruling.Arguments)
            && AnswerWindowExtents(message, connection))
            return true;
#endif
        bool taken = false;
        if (ruling.Arguments == message.arguments()) {
            taken = FBridge->handleMessage(message, connection);
        } else {
            // The reply goes to the caller of the original message: a copy keeps its serial and sender.
            QDBusMessage changed = message;
            changed.setArguments(ruling.Arguments);
            taken = FBridge->handleMessage(changed, connection);
        }
        if (taken && ruling.Verdict == rvPassAndAcknowledge && message.isReplyRequired())
            connection.send(message.createReply());
        return taken;
    }

private:
    QPointer<QDBusVirtualObject> FBridge;
};

// The guard put in place, kept for a new accessibility bus.
QPointer<TReaderCallGuard> Guard;
QPointer<QDBusVirtualObject> GuardedBridge;

// Puts the guard in front of whatever object Qt serves the tree with, unless it is there already.
void GuardBridge()
{
    QDBusConnection bus(BusName);
    if (!bus.isConnected())
        return;
    QObject* served = bus.objectRegisteredAt(ObjectsPath);
    auto* bridge = qobject_cast<QDBusVirtualObject*>(served);
    if (!bridge || dynamic_cast<TReaderCallGuard*>(served))
        return;
    bus.unregisterObject(ObjectsPath, QDBusConnection::UnregisterTree);
    auto* guard = new TReaderCallGuard(bridge);
    Guard = guard;
    GuardedBridge = bridge;
    if (!bus.registerVirtualObject(ObjectsPath, guard, QDBusConnection::SubPath)) {
        // Readers keep Qt's answers rather than none.
        delete guard;
        Guard = nullptr;
        bus.registerVirtualObject(ObjectsPath, bridge, QDBusConnection::SubPath);
        qWarning("The accessibility calls cannot be checked: Qt's objects stay unguarded.");
    }
}

// Qt tells before it serves its objects; the guard goes on once it has.
void GuardBridgeSoon()
{
    QTimer::singleShot(0, QCoreApplication::instance(), &GuardBridge);
}

class TGuardOnActivation final : public QAccessible::ActivationObserver {
public:
    void accessibilityActiveChanged(bool active) override
    {
        if (active)
            GuardAndFollowTheBus();
    }

    // Only once Qt's bridge is active is there a bus to guard and to follow:
    // without a reader the console watches no bus and filters no event.
    static void GuardAndFollowTheBus()
    {
        GuardBridgeSoon();
        InstallReaderBusRejoin();
    }
};

} // namespace

void InstallReaderCallGuard()
{
    static const bool installed = [] {
        static TGuardOnActivation watch;
        QAccessible::installActivationObserver(&watch);
        return true;
    }();
    Q_UNUSED(installed);
    // Without accessibility there is no bridge, and D-Bus is left alone.
    if (QAccessible::isActive())
        TGuardOnActivation::GuardAndFollowTheBus();
}

QObject* ServeGuardedReaderTree(QDBusConnection& bus)
{
    if (!GuardedBridge)
        return nullptr;
    QDBusVirtualObject* served
        = Guard ? static_cast<QDBusVirtualObject*>(Guard.data()) : GuardedBridge.data();
    if (bus.objectRegisteredAt(ObjectsPath) != served)
        bus.registerVirtualObject(ObjectsPath, served, QDBusConnection::SubPath);
    return GuardedBridge.data();
}
