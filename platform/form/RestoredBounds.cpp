#include "RestoredBounds.h"

#include <QWidget>
#include <QWindow>

namespace {

using namespace std::chrono_literals;

// How often the frame's margins are looked at again (RestoredPlacement.h
// says for how long). The margins are cached by Qt until the manager
// changes them, so a look costs nothing.
constexpr auto LookInterval = 20ms;

} // namespace

TRestoredBounds::TRestoredBounds(QWidget& window)
    : FWindow(window)
{
    FTimer.setInterval(LookInterval);
    QObject::connect(&FTimer, &QTimer::timeout, &FWindow, [this] { Apply(RestoreOnLook(FState, Now())); });
}

void TRestoredBounds::Set(const QRect& bounds)
{
    FState.Bounds = bounds;
    FState.Pending = true;
}

void TRestoredBounds::StateChanged(Qt::WindowStates before)
{
    Apply(RestoreOnStateChange(FState, before, Now()));
}

TRestoreWindow TRestoredBounds::Now() const
{
    const QWindow* handle = FWindow.windowHandle();
    return { .OnScreen = handle != nullptr,
        .State = FWindow.windowState(),
        .Frame = handle ? handle->frameMargins() : QMargins(),
        .Now = std::chrono::steady_clock::now() };
}

void TRestoredBounds::Apply(const TRestoreStep& step)
{
    FState = step.State;
    if (step.Geometry) {
        FWindow.setGeometry(*step.Geometry);
        FTimer.start();
    }
    if (step.StopLooking)
        FTimer.stop();
}
