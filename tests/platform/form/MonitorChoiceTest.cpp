// Which monitor the maximised window fills as the monitors change, and with
// which rectangle.

#include "MonitorChoice.h"

#include <gtest/gtest.h>

#include <ostream>

// GoogleTest finds this by argument-dependent lookup when it prints a choice that did not match,
// so it has to stay outside the unnamed namespace below, beside the type at global scope. Inside
// it, failures would fall back to GoogleTest's general printing.
void PrintTo(const TMonitorChoice& choice, std::ostream* out)
{
    *out << choice.Name << " at " << choice.Area.x() << "," << choice.Area.y() << " " << choice.Area.width()
         << "x" << choice.Area.height();
}

namespace {

// Each row hands MonitorToFill the monitors left after a change and the name of the one the window
// stood on. A monitor still listed under that name wins, with its new rectangle. Otherwise the
// primary is taken, then the first listed, and an empty list gives nullopt.
TEST(MonitorChoice, TheWindowKeepsItsMonitorThroughEveryChangeAndTakesThePrimaryWhenItGoes)
{
    const TMonitor left { "DUMMY0", QRect(0, 0, 1920, 1080), true };
    const TMonitor right { "DUMMY1", QRect(1920, 0, 1600, 1200), false };
    // The first row lists DUMMY1 before the primary DUMMY0, so taking the first monitor without
    // looking for a primary would fail there.
    const struct {
        const char* Name;
        std::vector<TMonitor> Monitors; // after the change
        // Empty at the start, when the window stands on no monitor yet.
        std::optional<std::string> StandsOn;
        std::optional<TMonitorChoice> Fills;
    } cases[] = {
        { "at the start, the primary", { right, { "DUMMY0", QRect(0, 0, 1920, 1080), true } }, std::nullopt,
            TMonitorChoice { "DUMMY0", QRect(0, 0, 1920, 1080) } },
        { "at the start with none primary, the first",
            { { "DUMMY1", QRect(1920, 0, 1600, 1200), false }, { "DUMMY0", QRect(0, 0, 1920, 1080), false } },
            std::nullopt, TMonitorChoice { "DUMMY1", QRect(1920, 0, 1600, 1200) } },
        { "its mode made smaller, smaller than the layout too", { { "DUMMY0", QRect(0, 0, 800, 600), true } },
            "DUMMY0", TMonitorChoice { "DUMMY0", QRect(0, 0, 800, 600) } },
        { "its mode made larger", { { "DUMMY0", QRect(0, 0, 2048, 1536), true } }, "DUMMY0",
            TMonitorChoice { "DUMMY0", QRect(0, 0, 2048, 1536) } },
        { "a monitor added", { left, right }, "DUMMY0",
            TMonitorChoice { "DUMMY0", QRect(0, 0, 1920, 1080) } },
        { "the primary moved to another",
            { { "DUMMY0", QRect(0, 0, 1920, 1080), false }, { "DUMMY1", QRect(1920, 0, 1600, 1200), true } },
            "DUMMY0", TMonitorChoice { "DUMMY0", QRect(0, 0, 1920, 1080) } },
        { "on the other monitor, which is not primary", { left, right }, "DUMMY1",
            TMonitorChoice { "DUMMY1", QRect(1920, 0, 1600, 1200) } },
        { "its monitor moved by one added on its left", { left, right }, "DUMMY1",
            TMonitorChoice { "DUMMY1", QRect(1920, 0, 1600, 1200) } },
        { "its monitor gone, the primary of those left",
            { { "DUMMY2", QRect(0, 0, 1024, 768), false }, { "DUMMY1", QRect(1024, 0, 1600, 1200), true } },
            "DUMMY0", TMonitorChoice { "DUMMY1", QRect(1024, 0, 1600, 1200) } },
        { "its monitor gone and none primary, the first of those left",
            { { "DUMMY1", QRect(0, 0, 1600, 1200), false }, { "DUMMY2", QRect(1600, 0, 1024, 768), false } },
            "DUMMY0", TMonitorChoice { "DUMMY1", QRect(0, 0, 1600, 1200) } },
        { "no monitor at all", {}, "DUMMY0", std::nullopt },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Two empty optionals compare equal, which is how the row without monitors passes.
        EXPECT_EQ(MonitorToFill(c.Monitors, c.StandsOn), c.Fills);
    }
}

} // namespace
