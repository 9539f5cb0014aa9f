/*
 * Passes each timeout of a precise Qt timer to OnTimer through CallHandler.
 */
#include "TTimer.h"

#include "HandlerCall.h"

TTimer::TTimer(QObject* owner)
    : QObject(owner)
{
    FTimer.setTimerType(Qt::PreciseTimer);
    connect(&FTimer, &QTimer::timeout, this, &TTimer::Tick);
}

void TTimer::SetInterval(std::chrono::milliseconds interval)
{
    FTimer.setInterval(interval);
}

void TTimer::SetEnabled(bool enabled)
{
    // Enabling a timer that already runs starts its interval afresh.
    if (enabled)
        FTimer.start();
    else
        FTimer.stop();
}

void TTimer::Tick()
{
    CallHandler(OnTimer);
}
