#include "RestoredBounds.h"

#include <QWidget>
#include <QWindow>

namespace {

using namespace std::chrono_literals;

// How often, and for how long after the last placement, the frame's margins
// are looked at again. Managers announce the restored frame within a few
// milliseconds of the state change; the margins are cached by Qt until the
// manager changes them, so a look costs nothing.
constexpr auto LookInterval = 20ms;
constexpr auto SettleTime = 2s;

} // namespace

TRestoredBounds::TRestoredBounds(QWidget& window)
    : FWindow(window)
{
    FTimer.setInterval(LookInterval);
    QObject::connect(&FTimer, &QTimer::timeout, &FWindow, [this] { Check(); });
}

void TRestoredBounds::Set(const QRect& bounds)
{
    FBounds = bounds;
    FPending = true;
}

void TRestoredBounds::StateChanged(Qt::WindowStates before)
{
    if (!FPending || !(before & Qt::WindowMaximized)
        || (FWindow.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)))
        return;
    FPending = false;
    Place();
}

void TRestoredBounds::Place()
{
    const QWindow* handle = FWindow.windowHandle();
    FFrame = handle ? handle->frameMargins() : QMargins();
    FWindow.setGeometry(FBounds.marginsRemoved(FFrame));
    FSettled = std::chrono::steady_clock::now() + SettleTime;
    FTimer.start();
}

void TRestoredBounds::Check()
{
    const QWindow* handle = FWindow.windowHandle();
    // Maximised again, or gone from the screen: the bounds no longer apply.
    if (!handle || (FWindow.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))) {
        FTimer.stop();
        return;
    }
    if (handle->frameMargins() != FFrame)
        Place();
    else if (std::chrono::steady_clock::now() >= FSettled)
        FTimer.stop();
}
