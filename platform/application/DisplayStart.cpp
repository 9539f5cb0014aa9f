#include "DisplayStart.h"

#include "StartFailure.h"

#include <cstdlib>

TDisplayStart::TDisplayStart(const QString& title, const QString& program)
    : FTitle(title)
    , FProgram(program)
{
    Current() = this;
    FPreviousHandler = qInstallMessageHandler(&TDisplayStart::Handle);
}

TDisplayStart::~TDisplayStart()
{
    qInstallMessageHandler(FPreviousHandler);
    Current() = nullptr;
    // FHold ends after this: what Qt said while starting goes out as it would have.
}

TDisplayStart*& TDisplayStart::Current()
{
    static TDisplayStart* current = nullptr;
    return current;
}

void TDisplayStart::Handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    TDisplayStart& start = *Current();
    start.FMessages.append(message);
    if (type == QtFatalMsg)
        start.Fail();
    start.FPreviousHandler(type, context, message); // into the held-back stderr
}

void TDisplayStart::Fail() const
{
    FHold.WriteNow(
        StartFailureLine(FTitle, FProgram, FMessages, TStartEnvironment::OfProcess()).toLocal8Bit() + '\n');
    // Qt aborts once the handler of a fatal message returns, and the
    // QApplication under construction cannot be unwound: end here, at once,
    // without running the destructors of a half-made toolkit.
    std::_Exit(1);
}
