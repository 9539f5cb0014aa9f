#pragma once

// Qt's own words when the display does not open, as Qt 6.4 writes them while
// a QApplication starts. Everything the console knows of their wording is
// here: when Qt rewords them, this is the one file to change.
//
// Qt reports each platform plugin it tried: one it could not find
//   Could not find the Qt platform plugin "nosuch" in ""
// and one it found but that did not start (no server, no compositor)
//   Could not load the Qt platform plugin "xcb" in "" even though it was found.
// then ends with a fatal message about platform plugins. A platform may say
// why it failed before that, in words of its own.

#include <QString>

#include <optional>

enum TPluginFate {
    pfNotInstalled, // Qt could not find the plugin
    pfDidNotStart, // the plugin is there but could not open its display
};

struct TPluginReport {
    TPluginFate Fate = pfNotInstalled;
    QString Platform; // as Qt names it: "xcb", "wayland", "nosuch"
};

// The plugin a message of Qt's reports on, or nothing for any other message.
std::optional<TPluginReport> ReadPluginReport(const QString& message);

// Whether a message is Qt's about platform plugins (the reports above and
// the final fatal one) rather than a platform's own word on what went wrong.
bool IsAboutPlugins(const QString& message);
