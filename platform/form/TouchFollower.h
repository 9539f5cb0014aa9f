#pragma once

// What every touch input of the window shares: it follows the touches of
// one native window and takes them all, so that Qt makes no mouse events of
// its own from them. Each touch event goes to Touched as plain data
// (TouchPath.h), a cancelled touch with no points.

#include "TouchPath.h"

#include <QObject>
#include <QPointer>
#include <QWindow>

class TTouchFollower : public QObject {
public:
    using QObject::QObject;

protected:
    // Follows `handle` from now on, also when it is a native window made
    // anew; nothing changes when it is followed already.
    void FollowWindow(QWindow* handle);
    // The native window followed, or null before the first.
    QWindow* Handle() const { return FHandle; }

    virtual void Touched(const TTouch& touch) = 0;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWindow> FHandle;
};
