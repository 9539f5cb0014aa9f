/*
 * Builds the line from two sources: Qt's messages tell which platforms failed and how, the
 * environment tells why and what to advise. StartFailureLine sorts the platforms by fate, turns
 * each into a clause, falls back on Qt's last message when there is none, and appends one piece of
 * advice for them all.
 */
#include "StartFailure.h"

#include "QtStartMessages.h"

#include <algorithm>

namespace {

// The platforms Qt reported with `fate`, in order, each once.
QStringList Platforms(const QStringList& messages, TPluginFate fate)
{
    // Qt may report a platform more than once: xcb, wayland, xcb gives xcb, wayland. The linear
    // search keeps the order of first mention.
    QStringList names;
    for (const QString& message : messages)
        if (const auto report = ReadPluginReport(message))
            if (report->Fate == fate && !names.contains(report->Platform))
                names << report->Platform;
    return names;
}

// What could not be reached for one platform that was found but did not start.
QString Unreachable(
    const QString& platform, const QStringList& messages, const TStartEnvironment& environment)
{
    if (platform == QLatin1String("xcb")) {
        // A set DISPLAY is enough to blame the server; WAYLAND_DISPLAY only decides how an empty
        // one is worded.
        if (!environment.Display.isEmpty())
            return QStringLiteral("no X server answers on DISPLAY=%1").arg(environment.Display);
        if (environment.WaylandDisplay.isEmpty())
            return QStringLiteral("no display is set (DISPLAY and WAYLAND_DISPLAY are empty)");
        return QStringLiteral("no X display is set (DISPLAY is empty)");
    }
    // The prefix also takes in variants such as wayland-egl.
    if (platform.startsWith(QLatin1String("wayland"))) {
        const QString& socket = environment.WaylandDisplay;
        QString clause = socket.isEmpty()
            ? QStringLiteral("no Wayland compositor answers (WAYLAND_DISPLAY is not set)")
            : QStringLiteral("no Wayland compositor answers on WAYLAND_DISPLAY=%1").arg(socket);
        // A socket given by a full path is not looked for in the runtime folder.
        if (environment.RuntimeDir.isEmpty() && !socket.startsWith(QLatin1Char('/')))
            clause += QStringLiteral(" and XDG_RUNTIME_DIR, the folder of its socket, is not set");
        return clause;
    }
    // Another platform (eglfs, vnc...): its own first word is the best there is.
    for (const QString& message : messages)
        if (!IsAboutPlugins(message))
            return QStringLiteral("the platform \"%1\" did not start (%2)")
                .arg(platform, message.simplified());
    return QStringLiteral("the platform \"%1\" did not start").arg(platform);
}

QString WhatToDo(const QStringList& missing, const QString& program, const TStartEnvironment& environment)
{
    const auto isWayland
        = [](const QString& platform) { return platform.startsWith(QLatin1String("wayland")); };
    // One missing Wayland plugin decides the advice, even when others are missing too, so this
    // test must come before the general one.
    if (std::any_of(missing.begin(), missing.end(), isWayland))
        return QStringLiteral("install the Debian package qt6-wayland");
    if (!missing.isEmpty())
        return QStringLiteral("set QT_QPA_PLATFORM to xcb or wayland, or unset it");
    // Reached only when no plugin is missing, so the chosen platform exists and lacks just its
    // display.
    if (!environment.Platform.isEmpty())
        return QStringLiteral(
            "start the console inside a session of that platform, or unset QT_QPA_PLATFORM");
    return QStringLiteral(
        "start the console in a desktop session, or in a virtual X server: Xvfb :1 & DISPLAY=:1 %1")
        .arg(program);
}

} // namespace

TStartEnvironment TStartEnvironment::OfProcess()
{
    // An unset variable reads as an empty string, so the tests for empty cover both. The order
    // must match the fields of TStartEnvironment.
    return { qEnvironmentVariable("DISPLAY"), qEnvironmentVariable("WAYLAND_DISPLAY"),
        qEnvironmentVariable("XDG_RUNTIME_DIR"), qEnvironmentVariable("QT_QPA_PLATFORM") };
}

QString StartFailureLine(const QString& title, const QString& program, const QStringList& qtMessages,
    const TStartEnvironment& environment)
{
    // Kept for WhatToDo as well, which chooses its advice by the missing plugins.
    const QStringList missing = Platforms(qtMessages, pfNotInstalled);
    QStringList clauses;
    for (const QString& platform : missing)
        clauses << QStringLiteral("the Qt platform plugin \"%1\" is not installed").arg(platform);
    for (const QString& platform : Platforms(qtMessages, pfDidNotStart))
        clauses << Unreachable(platform, qtMessages, environment);

    if (clauses.isEmpty()) { // Qt failed in a way it did not name
        // Only the first line of the message is kept, so that the result stays on one line.
        const QString why
            = qtMessages.isEmpty() ? QString() : qtMessages.last().section(QLatin1Char('\n'), 0, 0);
        clauses << (environment.Platform.isEmpty()
                ? QStringLiteral("the display could not be opened (%1)").arg(why)
                : QStringLiteral("the platform \"%1\" (QT_QPA_PLATFORM) did not start (%2)")
                      .arg(environment.Platform, why));
    }
    // A single arg call with three values fills the places in one pass, so a %1 inside the title
    // or a clause stays as it is.
    return QStringLiteral("%1: cannot open the window: %2; %3.")
        .arg(title, clauses.join(QLatin1String("; ")), WhatToDo(missing, program, environment));
}
