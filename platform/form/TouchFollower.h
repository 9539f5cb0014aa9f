#pragma once

// What every touch input of the window shares: it follows the touches of
// one native window and takes them all, so that Qt makes no mouse events of
// its own from them. A touch that begins, or one cancelled, first forgets
// whatever went before (a finger's lifting may have gone elsewhere); each
// touch event then goes to Touched.

#include <QObject>
#include <QPointer>
#include <QWindow>

class QTouchEvent;

class TTouchFollower : public QObject {
public:
    using QObject::QObject;

protected:
    // Follows `handle` from now on, also when it is a native window made
    // anew; nothing changes when it is followed already.
    void FollowWindow(QWindow* handle);
    // The native window followed, or null before the first.
    QWindow* Handle() const { return FHandle; }

    virtual void Forget() = 0;
    virtual void Touched(const QTouchEvent& event) = 0;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWindow> FHandle;
};
