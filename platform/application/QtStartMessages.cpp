/*
 * Recognises Qt's start-up messages by fixed English phrases and takes the plugin's fate and name
 * out of a report.
 */
#include "QtStartMessages.h"

#include <QRegularExpression>

std::optional<TPluginReport> ReadPluginReport(const QString& message)
{
    static const QRegularExpression Report(
        QStringLiteral("Could not (find|load) the Qt platform plugin \"([^\"]*)\""));
    const QRegularExpressionMatch match = Report.match(message);
    if (!match.hasMatch())
        return std::nullopt;
    // The pattern admits only "find" or "load", so anything but "find" means "load".
    return TPluginReport { match.captured(1) == QLatin1String("find") ? pfNotInstalled : pfDidNotStart,
        match.captured(2) };
}

bool IsAboutPlugins(const QString& message)
{
    return message.contains(QLatin1String("platform plugin"));
}
