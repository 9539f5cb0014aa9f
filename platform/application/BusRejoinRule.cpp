/*
 * Pure predicates over facts the caller gathers; nothing here touches the bus itself.
 */
#include "BusRejoinRule.h"

#include <cstring>

bool JoinsTheBusAgain(const TBusRejoinCase& situation)
{
    return situation.ReadersOn && !situation.Connected && !situation.Joining;
}

bool IsQtBusKeeper(const char* className)
{
    // The null check comes first because strcmp must not read a null name.
    return className
        && (std::strcmp(className, "DBusConnection") == 0
            || std::strcmp(className, "QAtSpiDBusConnection") == 0);
}

bool FreesQtsBusName(const TQtBusStart& start)
{
    return start.OnX && !start.AddressGiven && start.NameTaken && !start.Connected;
}
