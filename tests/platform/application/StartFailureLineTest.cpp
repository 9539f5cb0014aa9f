/*
 * Checks the one line that tells the user why the window could not open and what to do about it.
 * Each case pairs the messages Qt reported with four environment values and gives the complete
 * expected sentence. The messages show which platform failed and sometimes why, the environment
 * supplies the details about displays and sockets, and the advice at the end depends on the
 * failure and on whether a platform was chosen by QT_QPA_PLATFORM. No display is opened: the
 * function under test gets everything as arguments.
 */
#include "StartFailure.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// Qt 6.4's messages for each way a start failed, as a QGuiApplication
// reports them.
const QString WaylandRefused = QStringLiteral("Failed to create wl_display (Connection refused)");
// Names the plugin that failed but gives no cause. Where it comes without the connection message,
// as in NoRuntimeFolder, the expected reason rests on the environment values.
const QString WaylandNotLoaded
    = QStringLiteral("Could not load the Qt platform plugin \"wayland\" in \"\" even though it was found.");
// The NothingSet case uses this message with an empty DISPLAY and still expects "no display is
// set", so the wording must follow the environment and not the number quoted here.
const QString XcbNoDisplay = QStringLiteral("could not connect to display :4711");
const QString XcbNotLoaded
    = QStringLiteral("Could not load the Qt platform plugin \"xcb\" in \"\" even though it was found.");
// Closing summary that names no failed plugin. No expected line quotes it, and its list of
// available plugins must not be mistaken for plugins that failed.
const QString NoPlugin
    = QStringLiteral("This application failed to start because no Qt platform plugin could be initialized. "
                     "Reinstalling the application may fix this problem.\n\n"
                     "Available platform plugins are: wayland-egl, offscreen, xcb, eglfs, wayland.\n");

// The cases fill these fields by position, so a change in their order has to be made in every row
// too.
struct TLineCase {
    const char* Name;
    // In the order Qt reports them; a platform's own explanation stands before the message that
    // its plugin could not be loaded.
    QStringList Messages;
    TStartEnvironment Environment; // DISPLAY, WAYLAND_DISPLAY, XDG_RUNTIME_DIR, QT_QPA_PLATFORM
    // The whole text, compared exactly and without a line break at the end, so a change of wording
    // in the function must be repeated here.
    const char* Line;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of TLineCase. Without it a failure would show the raw bytes of the struct.
void PrintTo(const TLineCase& line, std::ostream* out)
{
    *out << line.Name;
}

// With no platform chosen, each one that failed adds a reason, joined by "; ", and the advice is a
// desktop session or Xvfb. With one chosen that did not start, the advice is a session of that
// platform or unsetting the variable. A missing plugin has advice of its own: a package for
// wayland, another setting for "nosuch". Foreign messages are tidied before they are quoted: "
// VNC server  refused\n" becomes "VNC server refused", and of "first line\nsecond line" only the
// first line is kept. The rows use the QString constants above, which must stay defined before
// them to be initialised first.
const TLineCase LineCases[] = {
    { "NothingSet", { WaylandRefused, WaylandNotLoaded, XcbNoDisplay, XcbNotLoaded, NoPlugin },
        { "", "", "/run/user/1000", "" },
        "strevona: cannot open the window: no Wayland compositor answers (WAYLAND_DISPLAY is not set); "
        "no display is set (DISPLAY and WAYLAND_DISPLAY are empty); start the console in a desktop session, "
        "or in a virtual X server: Xvfb :1 & DISPLAY=:1 /usr/bin/strevona." },
    { "NoXServer", { XcbNoDisplay, XcbNotLoaded, NoPlugin }, { ":4711", "", "/run/user/1000", "" },
        "strevona: cannot open the window: no X server answers on DISPLAY=:4711; start the console in a "
        "desktop session, or in a virtual X server: Xvfb :1 & DISPLAY=:1 /usr/bin/strevona." },
    { "OnlyWaylandSet", { XcbNotLoaded, NoPlugin }, { "", "wayland-0", "/run/user/1000", "" },
        "strevona: cannot open the window: no X display is set (DISPLAY is empty); start the console in a "
        "desktop session, or in a virtual X server: Xvfb :1 & DISPLAY=:1 /usr/bin/strevona." },
    { "NoCompositorOnSocket", { WaylandRefused, WaylandNotLoaded, NoPlugin },
        { "", "wayland-9", "/run/user/1000", "wayland" },
        "strevona: cannot open the window: no Wayland compositor answers on WAYLAND_DISPLAY=wayland-9; start "
        "the console inside a session of that platform, or unset QT_QPA_PLATFORM." },
    { "NoRuntimeFolder", { WaylandNotLoaded, NoPlugin }, { "", "", "", "wayland" },
        "strevona: cannot open the window: no Wayland compositor answers (WAYLAND_DISPLAY is not set) and "
        "XDG_RUNTIME_DIR, the folder of its socket, is not set; start the console inside a session of that "
        "platform, or unset QT_QPA_PLATFORM." },
    // A socket named by its full path needs no runtime folder.
    { "SocketByFullPath", { WaylandNotLoaded, NoPlugin }, { "", "/tmp/w-0", "", "wayland" },
        "strevona: cannot open the window: no Wayland compositor answers on WAYLAND_DISPLAY=/tmp/w-0; start "
        "the console inside a session of that platform, or unset QT_QPA_PLATFORM." },
    { "PluginNotInstalled",
        { QStringLiteral("Could not find the Qt platform plugin \"nosuch\" in \"\""), NoPlugin },
        { ":0", "", "/run/user/1000", "nosuch" },
        "strevona: cannot open the window: the Qt platform plugin \"nosuch\" is not installed; set "
        "QT_QPA_PLATFORM to xcb or wayland, or unset it." },
    // Each plugin is named once, however often Qt reports it.
    { "WaylandPluginMissing",
        { QStringLiteral("Could not find the Qt platform plugin \"wayland\" in \"\""),
            QStringLiteral("Could not find the Qt platform plugin \"wayland\" in \"\""), NoPlugin },
        { "", "wayland-0", "/run/user/1000", "wayland" },
        "strevona: cannot open the window: the Qt platform plugin \"wayland\" is not installed; install the "
        "Debian package qt6-wayland." },
    { "OtherPlatformSaysWhy",
        { QStringLiteral("  VNC server  refused\n"),
            QStringLiteral("Could not load the Qt platform plugin \"vnc\" in \"\" even though it was found."),
            NoPlugin },
        { ":0", "", "/run/user/1000", "vnc" },
        "strevona: cannot open the window: the platform \"vnc\" did not start (VNC server refused); start "
        "the "
        "console inside a session of that platform, or unset QT_QPA_PLATFORM." },
    { "OtherPlatformSilent",
        { QStringLiteral("Could not load the Qt platform plugin \"vnc\" in \"\" even though it was found."),
            NoPlugin },
        { ":0", "", "/run/user/1000", "vnc" },
        "strevona: cannot open the window: the platform \"vnc\" did not start; start the console inside a "
        "session of that platform, or unset QT_QPA_PLATFORM." },
    // The platform ends the start itself, before Qt names any plugin.
    { "ChosenPlatformFatal", { QStringLiteral("Could not find DRM device!") },
        { "", "", "/run/user/1000", "eglfs" },
        "strevona: cannot open the window: the platform \"eglfs\" (QT_QPA_PLATFORM) did not start (Could not "
        "find DRM device!); start the console inside a session of that platform, or unset QT_QPA_PLATFORM." },
    { "UnnamedFailure", { QStringLiteral("first line\nsecond line") }, { ":0", "", "/run/user/1000", "" },
        "strevona: cannot open the window: the display could not be opened (first line); start the console "
        "in a desktop session, or in a virtual X server: Xvfb :1 & DISPLAY=:1 /usr/bin/strevona." },
};

// Needs no set-up or state; it only ties the parameter type to the tests. It has the same name as
// the function under test, which affects how that function can be called below.
class StartFailureLine : public ::testing::TestWithParam<TLineCase> { };

TEST_P(StartFailureLine, SaysWhatIsMissingAndWhatToDo)
{
    const TLineCase& line = GetParam();
    // The leading :: is required: inside the test the plain name means the fixture class and not
    // the function. The first argument is the name that opens the line, the second the path put
    // into the Xvfb command. Converted to std::string, the result is compared with the expected
    // literal by content.
    EXPECT_EQ(::StartFailureLine(QStringLiteral("strevona"), QStringLiteral("/usr/bin/strevona"),
                  line.Messages, line.Environment)
                  .toStdString(),
        line.Line);
}

// The case name becomes the last part of the test's name, as in
// Qt64/StartFailureLine.SaysWhatIsMissingAndWhatToDo/NoXServer, so one case can be picked with a
// filter. GoogleTest demands that these names are unique and free of spaces and punctuation, which
// a new row has to respect.
INSTANTIATE_TEST_SUITE_P(Qt64, StartFailureLine, ::testing::ValuesIn(LineCases),
    [](const ::testing::TestParamInfo<TLineCase>& test) { return std::string(test.param.Name); });

} // namespace
