#include "TTimer.h"

#include "HandlerCall.h"

TTimer::TTimer(QObject* owner)
    : QObject(owner)
{
    // Coarse, as Qt's timers are unless told otherwise: a tick may come up to
    // 5% early or late, so that the system can wake the process together with
    // its other timers. It keeps the idle CPU at the bare window's: measured
    // by bench/startup (docs/performance.md, "What the tricks give").
    FTimer.setTimerType(Qt::CoarseTimer);
    connect(&FTimer, &QTimer::timeout, this, &TTimer::Tick);
}

void TTimer::SetInterval(std::chrono::milliseconds interval)
{
    FTimer.setInterval(interval);
}

void TTimer::SetEnabled(bool enabled)
{
    if (enabled)
        FTimer.start();
    else
        FTimer.stop();
}

void TTimer::Tick()
{
    CallHandler(OnTimer);
}
