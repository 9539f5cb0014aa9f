#include "TouchInput.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyleHints>
#include <QTouchEvent>
#include <QWindow>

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

void TTouchInput::Forget()
{
    // No finger of an earlier touch is down on the window any more, even
    // when its lifting went elsewhere: Qt 6.8 sends a held finger's rest
    // to the pop-up menu the hold opened.
    FHoldTimer.stop();
    FFinger.reset();
}

void TTouchInput::Touched(const QTouchEvent& event)
{
    for (const QEventPoint& point : event.points()) {
        if (!FFinger) {
            if (point.state() != QEventPoint::Pressed)
                continue;
            // The first finger down: a tap or a hold until it moves.
            FFinger = point.id();
            FState = fsStill;
            FStart = FLast = point.position();
            FHoldTimer.start(
                std::chrono::milliseconds(QGuiApplication::styleHints()->mousePressAndHoldInterval()));
            continue;
        }
        if (point.id() != *FFinger)
            continue; // a second finger
        if (point.state() == QEventPoint::Released)
            Lifted();
        else if (point.state() == QEventPoint::Updated)
            Moved(point.position());
    }
}

void TTouchInput::Moved(QPointF at)
{
    if (FState == fsStill && (at - FStart).manhattanLength() > QApplication::startDragDistance()) {
        FHoldTimer.stop();
        FState = fsDragging;
    }
    if (FState == fsDragging) {
        // The content follows the finger.
        const QPointF by = FLast - at;
        QScrollBar* across = FWindow.horizontalScrollBar();
        QScrollBar* down = FWindow.verticalScrollBar();
        across->setValue(across->value() + qRound(by.x()));
        down->setValue(down->value() + qRound(by.y()));
        FLast = at;
    }
    // A held finger stays where the menu opened: moving it does nothing.
}

void TTouchInput::Lifted()
{
    const bool tap = FState == fsStill && FHoldTimer.isActive();
    FHoldTimer.stop();
    FFinger.reset();
    if (tap)
        Click(Qt::LeftButton, FStart);
}

void TTouchInput::HoldElapsed()
{
    FHoldTimer.stop();
    if (!FFinger || FState != fsStill)
        return;
    FState = fsHeld;
    Click(Qt::RightButton, FStart);
}

void TTouchInput::Click(Qt::MouseButton button, QPointF at)
{
    QWindow* handle = Handle();
    if (!handle)
        return;
    const QPointF global = handle->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, at, global, button, button, Qt::NoModifier);
    QCoreApplication::sendEvent(handle, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, at, global, button, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(handle, &release);
}
