#pragma once

// The one line the console prints when its window cannot open: what is
// missing, then what to do. A plain function of what Qt said while starting
// and of the environment that chose the display.
//
// The line reads
//   <title>: cannot open the window: <what is missing>; <what to do>.
// What is missing, one clause per platform Qt tried, in Qt's order:
//   - a plugin Qt could not find: it is not installed;
//   - X (xcb) that did not start: no X server answers on DISPLAY, or no
//     display is set at all;
//   - Wayland that did not start: no compositor answers (on WAYLAND_DISPLAY),
//     and, where the socket is looked for there, XDG_RUNTIME_DIR is not set;
//   - any other platform: it did not start, with its own first word on why;
//   - Qt named no platform: the display, or the platform QT_QPA_PLATFORM
//     chose, did not start, with Qt's last word.
// What to do: install qt6-wayland when a Wayland plugin is missing; choose
// xcb or wayland when another plugin is missing; leave the platform that
// QT_QPA_PLATFORM chose; otherwise start in a desktop session or on
// a virtual X server: `Xvfb :1 & DISPLAY=:1 <program>`.

#include <QString>
#include <QStringList>

// The variables that choose the display, as the process has them.
struct TStartEnvironment {
    QString Display; // DISPLAY
    QString WaylandDisplay; // WAYLAND_DISPLAY
    QString RuntimeDir; // XDG_RUNTIME_DIR
    QString Platform; // QT_QPA_PLATFORM

    static TStartEnvironment OfProcess();
};

// `qtMessages` are Qt's messages while starting, in order, the fatal one
// last; `program` is the command to suggest.
QString StartFailureLine(const QString& title, const QString& program, const QStringList& qtMessages,
    const TStartEnvironment& environment);
