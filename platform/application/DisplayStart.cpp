#include "DisplayStart.h"

#include <QRegularExpression>
#include <QStringList>
#include <QtGlobal>

#include <cstdlib>
#include <unistd.h>

namespace {

// The state of the one start that is under way; the message handler is a
// plain function.
QtMessageHandler PreviousHandler = nullptr;
QStringList StartMessages;
QString StartTitle;
QString StartProgram;
int RealStderr = -1;

QString Environment(const char* name)
{
    return qEnvironmentVariable(name);
}

// The platforms Qt named in its messages, in order, that match `pattern`.
QStringList Platforms(const QStringList& messages, const QRegularExpression& pattern)
{
    QStringList names;
    for (const QString& message : messages) {
        const QRegularExpressionMatch match = pattern.match(message);
        if (match.hasMatch() && !names.contains(match.captured(1)))
            names << match.captured(1);
    }
    return names;
}

// What could not be reached for one platform that was found but did not start.
QString Unreachable(const QString& platform, const QStringList& messages)
{
    if (platform == QLatin1String("xcb")) {
        const QString display = Environment("DISPLAY");
        if (!display.isEmpty())
            return QStringLiteral("no X server answers on DISPLAY=%1").arg(display);
        if (Environment("WAYLAND_DISPLAY").isEmpty())
            return QStringLiteral("no display is set (DISPLAY and WAYLAND_DISPLAY are empty)");
        return QStringLiteral("no X display is set (DISPLAY is empty)");
    }
    if (platform.startsWith(QLatin1String("wayland"))) {
        const QString socket = Environment("WAYLAND_DISPLAY");
        QString clause = socket.isEmpty()
            ? QStringLiteral("no Wayland compositor answers (WAYLAND_DISPLAY is not set)")
            : QStringLiteral("no Wayland compositor answers on WAYLAND_DISPLAY=%1").arg(socket);
        if (Environment("XDG_RUNTIME_DIR").isEmpty() && !socket.startsWith(QLatin1Char('/')))
            clause += QStringLiteral(" and XDG_RUNTIME_DIR, the folder of its socket, is not set");
        return clause;
    }
    // Another platform (eglfs, vnc...): Qt's first word on it is the best we have.
    for (const QString& message : messages)
        if (!message.contains(QLatin1String("platform plugin")))
            return QStringLiteral("the platform \"%1\" did not start (%2)")
                .arg(platform, message.simplified());
    return QStringLiteral("the platform \"%1\" did not start").arg(platform);
}

// One line: what is missing, then what to do.
QString DescribeFailure(const QStringList& messages)
{
    static const QRegularExpression NotFound(
        QStringLiteral("Could not find the Qt platform plugin \"([^\"]*)\""));
    static const QRegularExpression NotStarted(
        QStringLiteral("Could not load the Qt platform plugin \"([^\"]*)\""));
    const QStringList missing = Platforms(messages, NotFound);
    const QStringList failed = Platforms(messages, NotStarted);

    QStringList clauses;
    for (const QString& platform : missing)
        clauses << QStringLiteral("the Qt platform plugin \"%1\" is not installed").arg(platform);
    for (const QString& platform : failed)
        clauses << Unreachable(platform, messages);

    const QString chosen = Environment("QT_QPA_PLATFORM");
    if (clauses.isEmpty()) { // Qt failed in a way it did not name
        const QString why = messages.isEmpty() ? QString() : messages.last().section(QLatin1Char('\n'), 0, 0);
        clauses << (chosen.isEmpty()
                ? QStringLiteral("the display could not be opened (%1)").arg(why)
                : QStringLiteral("the platform \"%1\" (QT_QPA_PLATFORM) did not start (%2)")
                      .arg(chosen, why));
    }

    QString action;
    if (!missing.filter(QRegularExpression(QStringLiteral("^wayland"))).isEmpty())
        action = QStringLiteral("install the Debian package qt6-wayland");
    else if (!missing.isEmpty())
        action = QStringLiteral("set QT_QPA_PLATFORM to xcb or wayland, or unset it");
    else if (!chosen.isEmpty())
        action
            = QStringLiteral("start the console inside a session of that platform, or unset QT_QPA_PLATFORM");
    else
        action = QStringLiteral("start the console in a desktop session, or in a virtual X server: "
                                "xvfb-run -a %1")
                     .arg(StartProgram);
    return QStringLiteral("%1: cannot open the window: %2; %3.")
        .arg(StartTitle, clauses.join(QLatin1String("; ")), action);
}

void Handler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    StartMessages.append(message);
    if (type != QtFatalMsg) {
        PreviousHandler(type, context, message); // into the held-back stderr
        return;
    }
    // Qt would abort next. Say why in one line on the real stderr and end.
    const QByteArray line = DescribeFailure(StartMessages).toLocal8Bit() + '\n';
    std::fflush(stderr);
    if (RealStderr >= 0)
        dup2(RealStderr, STDERR_FILENO);
    [[maybe_unused]] const ssize_t written
        = write(STDERR_FILENO, line.constData(), static_cast<std::size_t>(line.size()));
    std::_Exit(1);
}

} // namespace

TDisplayStart::TDisplayStart(const QString& title, const QString& program)
{
    StartTitle = title;
    StartProgram = program;
    StartMessages.clear();
    // The display libraries also write to stderr themselves (libwayland does),
    // so the file descriptor is held back, not only Qt's messages.
    std::fflush(stderr);
    FHeld = std::tmpfile();
    if (FHeld)
        FSavedStderr = dup(STDERR_FILENO);
    if (FSavedStderr >= 0 && dup2(fileno(FHeld), STDERR_FILENO) < 0) {
        close(FSavedStderr);
        FSavedStderr = -1;
    }
    RealStderr = FSavedStderr;
    PreviousHandler = qInstallMessageHandler(Handler);
}

TDisplayStart::~TDisplayStart()
{
    qInstallMessageHandler(PreviousHandler);
    std::fflush(stderr);
    if (FSavedStderr >= 0) {
        dup2(FSavedStderr, STDERR_FILENO);
        close(FSavedStderr);
    }
    RealStderr = -1;
    if (FHeld) {
        // The toolkit started: what it said goes out as it would have.
        std::rewind(FHeld);
        char buffer[4096];
        std::size_t count;
        while ((count = std::fread(buffer, 1, sizeof buffer, FHeld)) > 0)
            std::fwrite(buffer, 1, count, stderr);
        std::fclose(FHeld);
    }
    StartMessages.clear();
}
