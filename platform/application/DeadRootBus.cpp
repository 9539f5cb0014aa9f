/*
 * Finds Qt's accessibility connection by name and drops it when the rule calls it failed.
 */
#include "DeadRootBus.h"

#include "BusRejoinRule.h"

#include <QDBusConnection>
#include <QGuiApplication>

void LetQtLeaveADeadRootBus()
{
    // Qt's name for its accessibility connection.
    const QString connectionName = QStringLiteral("a11y");
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    // Opens nothing: it attaches to an existing connection, and without one name() is empty, so
    // NameTaken is false.
    const QDBusConnection qtBus(connectionName);
    const TQtBusStart start { true, qEnvironmentVariableIsSet("AT_SPI_BUS_ADDRESS"), !qtBus.name().isEmpty(),
        qtBus.isConnected() };
    if (FreesQtsBusName(start))
        QDBusConnection::disconnectFromBus(connectionName);
}
