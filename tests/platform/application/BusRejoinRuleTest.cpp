// When the console joins a new accessibility bus itself, and which of Qt's
// classes it hands the new connection to.

#include "BusRejoinRule.h"

#include <gtest/gtest.h>

namespace {

TEST(BusRejoinRule, JoinsOnlyWhenReadersAreOnAndQtsConnectionIsDown)
{
    // The flags are filled by position: readers on, Qt's connection up, a join under way. All are
    // plain truth values, so reordering the fields of TBusRejoinCase would still compile and
    // silently change what the rows mean. Flipping any one flag of the first row must stop the
    // join.
    const struct {
        const char* Name;
        TBusRejoinCase Case;
        bool Joins;
    } cases[] = {
        { "readers on, Qt's connection down", { true, false, false }, true },
        { "readers on, Qt's connection up", { true, true, false }, false },
        { "readers on, connection down, a join under way", { true, false, true }, false },
        { "readers off, connection down", { false, false, false }, false },
        { "readers off, connection up", { false, true, false }, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(JoinsTheBusAgain(c.Case), c.Joins);
    }
}

TEST(BusRejoinRule, KnowsQtsConnectionKeeperOnBothReleases)
{
    // The whole class name has to match. QDBusConnection ends in DBusConnection, so comparing
    // endings would wrongly accept it, and DBusConnectionX does the same for comparing beginnings.
    // A null name must answer false too.
    const struct {
        const char* Name;
        const char* ClassName;
        bool Keeper;
    } cases[] = {
        { "Qt 6.4's keeper", "DBusConnection", true },
        { "Qt 6.8's keeper", "QAtSpiDBusConnection", true },
        { "Qt's own D-Bus connection class", "QDBusConnection", false },
        { "the service watcher", "QDBusServiceWatcher", false },
        { "a longer name", "DBusConnectionX", false },
        { "no name", nullptr, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(IsQtBusKeeper(c.ClassName), c.Keeper);
    }
}

TEST(BusRejoinRule, FreesQtsNameOnlyForAFailedConnectionFromTheRootWindow)
{
    // Four conditions must meet, as in { true, false, true, false }. The second, third, fourth and
    // sixth rows each flip a single flag of that first row, so dropping any one condition from the
    // rule makes a row fail.
    const struct {
        const char* Name;
        TQtBusStart Start;
        bool Frees;
    } cases[] = {
        { "a dead address on the root window", { true, false, true, false }, true },
        { "a live address on the root window", { true, false, true, true }, false },
        { "no address on the root window yet", { true, false, false, false }, false },
        { "a dead address given explicitly", { true, true, true, false }, false },
        { "off X, before the session bus answered", { false, false, false, false }, false },
        { "off X, a failed connection", { false, false, true, false }, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(FreesQtsBusName(c.Start), c.Frees);
    }
}

} // namespace
