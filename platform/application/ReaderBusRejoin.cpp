#include "ReaderBusRejoin.h"

#include "BusRejoinRule.h"
#include "QtVersionRanges.h"
#include "ReaderCallGuard.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QEvent>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>

#include <chrono>

namespace {

// The names AT-SPI and Qt's bridge give the bus, its objects and its
// connection; the last three are Qt's own (the same on 6.4 and 6.8).
const QString BusService = QStringLiteral("org.a11y.Bus");
const QString BusPath = QStringLiteral("/org/a11y/bus");
const QString RegistryService = QStringLiteral("org.a11y.atspi.Registry");
const QString RegistryPath = QStringLiteral("/org/a11y/atspi/registry");
const QString RootPath = QStringLiteral("/org/a11y/atspi/accessible/root");
const QString ConnectionName = QStringLiteral("a11y");
const QString ControllerPath = QStringLiteral("/org/a11y/atspi/registry/deviceeventcontroller");
const QString CachePath = QStringLiteral("/org/a11y/atspi/cache");

class TBusRejoin final : public QObject {
public:
    TBusRejoin()
    {
        QDBusConnection session = QDBusConnection::sessionBus();
        auto* watcher
            = new QDBusServiceWatcher(BusService, session, QDBusServiceWatcher::WatchForRegistration, this);
        connect(watcher, &QDBusServiceWatcher::serviceRegistered, this, &TBusRejoin::Consider);
        QCoreApplication::instance()->installEventFilter(this);
    }

    // Joins the offered bus when the rule says so.
    void Consider()
    {
        const TBusRejoinCase situation { QAccessible::isActive(),
            QDBusConnection(ConnectionName).isConnected(), FJoining };
        if (!JoinsTheBusAgain(situation))
            return;
        FJoining = true;
        // Asking starts the bus, should it have ended again meanwhile.
        const QDBusMessage ask
            = QDBusMessage::createMethodCall(BusService, BusPath, BusService, QStringLiteral("GetAddress"));
        auto* answer = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(ask), this);
        connect(answer, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
            call->deleteLater();
            const QDBusMessage reply = call->reply();
            const QString address = reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()
                ? reply.arguments().constFirst().toString()
                : QString();
            if (address.isEmpty()) {
                FJoining = false;
                return;
            }
            ConnectElsewhere(address);
        });
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        // Qt's D-Bus code posts answers and signals to their receivers as meta calls.
        if (event->type() == QEvent::MetaCall && !FKeeper) {
            QObject* keeper = IsQtBusKeeper(receiver->metaObject()->className()) ? receiver : nullptr;
            if (!keeper && qobject_cast<QDBusServiceWatcher*>(receiver) && receiver->parent()
                && IsQtBusKeeper(receiver->parent()->metaObject()->className()))
                keeper = receiver->parent();
            if (keeper) {
                FKeeper = keeper;
                QCoreApplication::instance()->removeEventFilter(this);
                // Qt may have joined a dead bus (a stale address on the X root window, say).
                QMetaObject::invokeMethod(this, &TBusRejoin::Consider, Qt::QueuedConnection);
            }
        }
        return false;
    }

private:
    // The blocking part, the connection and the bus's greeting, on a worker thread.
    void ConnectElsewhere(const QString& address)
    {
        QPointer<TBusRejoin> self(this);
        QThreadPool::globalInstance()->start([self, address] {
            QDBusConnection::disconnectFromBus(ConnectionName);
            const bool connected = QDBusConnection::connectToBus(address, ConnectionName).isConnected();
            QMetaObject::invokeMethod(QCoreApplication::instance(), [self, address, connected] {
                if (self)
                    self->Joined(address, connected);
            });
        });
    }

    void Joined(const QString& address, bool connected)
    {
        FJoining = false;
        QDBusConnection bus(ConnectionName);
        if (!connected || !bus.isConnected()) {
            // A bus just started may not take connections yet, or have ended again.
            if (++FFailedJoins <= MaxFailedJoins) {
                QTimer::singleShot(RetryInterval, this, &TBusRejoin::Consider);
            } else {
                qWarning("The accessibility bus at %s cannot be joined.", qUtf8Printable(address));
                FFailedJoins = 0;
            }
            return;
        }
        FFailedJoins = 0;
        // Qt's keeper takes the connection made under its name (it asks for
        // that name, and gets the one there at once) and sends on it from now on.
        if (!FKeeper
            || !QMetaObject::invokeMethod(
                FKeeper, "connectA11yBus", Qt::DirectConnection, Q_ARG(QString, address)))
            qWarning(
                "Qt's accessibility bridge was not found: readers reach the console, but hear no events.");
        QObject* adaptor = ServeGuardedReaderTree(bus);
        if (!adaptor)
            return; // Qt serves its tree once it starts, on the connection it has by then.
        if (QObject* bridge = adaptor->parent()) {
            bus.registerObject(ControllerPath, bridge, QDBusConnection::ExportAdaptors);
            for (QObject* child : bridge->children())
                if (qstrcmp(child->metaObject()->className(), "QSpiDBusCache") == 0)
                    bus.registerObject(CachePath, child, QDBusConnection::ExportAdaptors);
        }
        // Qt learns which events readers listen to from the registry's signals.
        const struct {
            const char* Signal;
            const char* Slot;
        } listenerChanges[] = {
            { "EventListenerRegistered", SLOT(eventListenerRegistered(QString, QString)) },
            { "EventListenerDeregistered", SLOT(eventListenerDeregistered(QString, QString)) },
        };
        for (const auto& change : listenerChanges)
            bus.connect(RegistryService, RegistryPath, RegistryService, QLatin1String(change.Signal), adaptor,
                change.Slot);
        Embed(bus);
    }

    // Tells the registry the application is there; readers list it from then on.
    static void Embed(QDBusConnection& bus)
    {
        QDBusMessage embed = QDBusMessage::createMethodCall(
            RegistryService, RootPath, QStringLiteral("org.a11y.atspi.Socket"), QStringLiteral("Embed"));
        QDBusArgument reference;
        reference.beginStructure();
        reference << bus.baseService() << QDBusObjectPath(RootPath);
        reference.endStructure();
        embed << QVariant::fromValue(reference);
        bus.asyncCall(embed);
    }

    static constexpr int MaxFailedJoins = 10;
    static constexpr auto RetryInterval = std::chrono::milliseconds(500);

    QPointer<QObject> FKeeper;
    bool FJoining = false;
    int FFailedJoins = 0;
};

} // namespace

void InstallReaderBusRejoin()
{
#if STREVONA_QT_ACCESSIBILITY_BUS_NOT_REJOINED
    // One for each application object: it ends with the one it watches for.
    static QPointer<TBusRejoin> rejoin;
    if (rejoin || !QCoreApplication::instance() || !QDBusConnection::sessionBus().isConnected())
        return;
    rejoin = new TBusRejoin;
    rejoin->setParent(QCoreApplication::instance());
#endif
}
