/*
 * Runs each touch through FollowTouch and acts on the steps it returns: drags move the scroll
 * bars, taps and holds become mouse clicks. FPath carries the state from one touch to the next.
 * The hold timer reports back through the same Touched, so one place decides what a path means.
 */
#include "TouchInput.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyleHints>
#include <QTouchEvent>
#include <QWindow>

#include <algorithm>
#include <chrono>

TTouchInput::TTouchInput(QAbstractScrollArea& window)
    : TTouchFollower(&window)
    , FWindow(window)
{
    FHoldTimer.setSingleShot(true);
    connect(&FHoldTimer, &QTimer::timeout, this, &TTouchInput::HoldElapsed);
}

void TTouchInput::Attach(QWindow* handle)
{
    FollowWindow(handle);
}

void TTouchInput::HoldElapsed()
{
    Touched({ .Kind = tkHoldElapsed, .Points = {} });
}

void TTouchInput::Touched(const TTouch& touch)
{
    const TTouchResult result = FollowTouch(FPath, touch, ffAnyPress, QApplication::startDragDistance());
    // Stored before any step runs: sendEvent calls the click's handlers at once, and a touch
    // arriving while they run must find the new path.
    FPath = result.Path;
    const bool down
        = std::ranges::any_of(result.Steps, [](const TTouchStep& step) { return step.Act == taDown; });
    // Only a finger going down starts the timer. Small moves of a still finger neither restart nor
    // stop it.
    if (!FPath.HoldPending())
        FHoldTimer.stop();
    else if (down)
        FHoldTimer.start(
            std::chrono::milliseconds(QGuiApplication::styleHints()->mousePressAndHoldInterval()));
    for (const TTouchStep& step : result.Steps) {
        switch (step.Act) {
        case taDown:
            break;
        case taDrag:
            ScrollBy(step.By);
            break;
        case taTap:
            Click(Qt::LeftButton, step.At);
            break;
        case taHold:
            Click(Qt::RightButton, step.At);
            break;
        }
    }
}

void TTouchInput::ScrollBy(QPointF by)
{
    // The content follows the finger.
    QScrollBar* across = FWindow.horizontalScrollBar();
    QScrollBar* down = FWindow.verticalScrollBar();
    // A finger moving up from y 100 to 80 gives by.y() = 20, so the value grows and the content
    // moves up.
    across->setValue(across->value() + qRound(by.x()));
    down->setValue(down->value() + qRound(by.y()));
}

void TTouchInput::Click(Qt::MouseButton button, QPointF at)
{
    QWindow* handle = Handle();
    if (!handle)
        return;
    const QPointF global = handle->mapToGlobal(at);
    // The buttons argument is the state after the event: the pressed button here, none for the
    // release.
    QMouseEvent press(QEvent::MouseButtonPress, at, at, global, button, button, Qt::NoModifier);
    QCoreApplication::sendEvent(handle, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, at, global, button, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(handle, &release);
}
