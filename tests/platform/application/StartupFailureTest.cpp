#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <initializer_list>
#include <ostream>
#include <string>
#include <utility>

namespace {

// How the console is started: environment variables to set (an empty value
// removes the variable) and words its one line must hold.
struct TStartCase {
    const char* Name;
    std::initializer_list<std::pair<const char*, const char*>> Environment;
    std::initializer_list<const char*> Says;
};

// Each way the display can be missing. A private, empty runtime folder makes
// sure no compositor of the machine running the test is found.
const TStartCase StartCases[] = {
    { "NoDisplayAtAll", { { "DISPLAY", "" }, { "WAYLAND_DISPLAY", "" }, { "QT_QPA_PLATFORM", "" } },
        { "DISPLAY and WAYLAND_DISPLAY are empty", "Xvfb :1 & DISPLAY=:1 " } },
    { "DisplayNamesNoServer",
        { { "DISPLAY", ":4711" }, { "WAYLAND_DISPLAY", "" }, { "QT_QPA_PLATFORM", "" } },
        { "no X server answers on DISPLAY=:4711", "Xvfb :1 & DISPLAY=:1 " } },
    { "WaylandDisplayNamesNoCompositor",
        { { "DISPLAY", "" }, { "WAYLAND_DISPLAY", "strevona-none" }, { "QT_QPA_PLATFORM", "" } },
        { "no Wayland compositor answers on WAYLAND_DISPLAY=strevona-none", "Xvfb :1 & DISPLAY=:1 " } },
    { "WaylandPlatformWithoutCompositor",
        { { "DISPLAY", "" }, { "WAYLAND_DISPLAY", "" }, { "QT_QPA_PLATFORM", "wayland" } },
        { "no Wayland compositor answers (WAYLAND_DISPLAY is not set)", "unset QT_QPA_PLATFORM" } },
    // libwayland itself complains on stderr when it has no runtime folder.
    { "WaylandPlatformWithoutRuntimeFolder",
        { { "DISPLAY", "" }, { "WAYLAND_DISPLAY", "" }, { "QT_QPA_PLATFORM", "wayland" },
            { "XDG_RUNTIME_DIR", "" } },
        { "no Wayland compositor answers", "XDG_RUNTIME_DIR, the folder of its socket, is not set" } },
    { "PlatformPluginNotInstalled", { { "DISPLAY", ":4711" }, { "QT_QPA_PLATFORM", "nosuch" } },
        { "the Qt platform plugin \"nosuch\" is not installed", "set QT_QPA_PLATFORM to xcb or wayland" } },
};

void PrintTo(const TStartCase& start, std::ostream* out)
{
    *out << start.Name;
}

class StartupFailure : public ::testing::TestWithParam<TStartCase> { };

// The console does not crash: it says in one line on stderr what is missing
// and what to do, writes nothing else, and ends with exit code 1.
TEST_P(StartupFailure, SaysWhyInOneLineAndEndsWithCodeOne)
{
    const TStartCase& start = GetParam();
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("XDG_SESSION_TYPE"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    for (const auto& [name, value] : start.Environment) {
        if (*value)
            environment.insert(QString::fromLatin1(name), QString::fromLatin1(value));
        else
            environment.remove(QString::fromLatin1(name));
    }

    // The program under test: a bare window on the application, or the console.
    const QString program = qEnvironmentVariable("STREVONA_PROGRAM");
    ASSERT_FALSE(program.isEmpty()) << "STREVONA_PROGRAM names no program";
    const std::string name = QFileInfo(program).completeBaseName().toStdString();
    QProcess console;
    console.setProcessEnvironment(environment);
    console.start(program, {});
    ASSERT_TRUE(console.waitForFinished(30000)) << "the console did not end";
    const std::string err = console.readAllStandardError().toStdString();
    const std::string out = console.readAllStandardOutput().toStdString();

    EXPECT_EQ(console.exitStatus(), QProcess::NormalExit) << "crashed; stderr:\n" << err;
    EXPECT_EQ(console.exitCode(), 1);
    EXPECT_EQ(out, "");
    ASSERT_FALSE(err.empty());
    EXPECT_EQ(err.find('\n'), err.size() - 1) << "not exactly one line:\n" << err;
    EXPECT_EQ(err.rfind(name + ": cannot open the window: ", 0), 0u) << err;
    for (const char* words : start.Says)
        EXPECT_NE(err.find(words), std::string::npos) << "missing \"" << words << "\" in:\n" << err;
}

INSTANTIATE_TEST_SUITE_P(Display, StartupFailure, ::testing::ValuesIn(StartCases),
    [](const ::testing::TestParamInfo<TStartCase>& test) { return std::string(test.param.Name); });

} // namespace
