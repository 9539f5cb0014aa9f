#pragma once

// Opening the display. When no platform plugin can start (no X server, no
// Wayland compositor, a plugin that is not installed), Qt prints a few lines
// of its own and ends the process with abort(). While the toolkit starts, a
// TDisplayStart holds back stderr and keeps Qt's messages; on Qt's fatal one
// it prints the single line of StartFailure.h, naming what is missing and
// what to do, and ends the process with exit code 1. When the toolkit starts,
// whatever was held back is written out unchanged.

#include "StderrHold.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

class TDisplayStart final {
public:
    // `title` begins the line; `program` is the command to suggest.
    TDisplayStart(const QString& title, const QString& program);
    ~TDisplayStart();
    TDisplayStart(const TDisplayStart&) = delete;
    TDisplayStart& operator=(const TDisplayStart&) = delete;

private:
    // Qt's message handler is a plain function: it finds the start under way
    // here. There is one at a time, while the one QApplication is made.
    static TDisplayStart*& Current();
    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message);
    [[noreturn]] void Fail() const;

    QString FTitle;
    QString FProgram;
    QStringList FMessages;
    TStderrHold FHold;
    QtMessageHandler FPreviousHandler = nullptr;
};
