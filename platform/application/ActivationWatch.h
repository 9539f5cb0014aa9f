#pragma once

// Makes a top-level window on an X server with no window manager the active
// window, as ActivationRule.h decides: when it is shown, and again whenever
// the application's focus is gone and the X server says nobody holds it.
// Qt then gives the window the input focus, and readers learn that it is
// active (its state, and the window's activation event). Under a window
// manager, and outside X11 (Wayland, offscreen), it leaves activation to the
// platform.

#include "ActivationRule.h"
#include "WindowHooks.h"

#include <QMetaObject>

class QWidget;

class TActivationWatch final : public TWindowWatch {
public:
    // Watches `window`, a top-level widget that outlives the watch.
    explicit TActivationWatch(QWidget* window);
    ~TActivationWatch() override;
    TActivationWatch(const TActivationWatch&) = delete;
    TActivationWatch& operator=(const TActivationWatch&) = delete;

    void Shown() override;

private:
    // Gives the window the focus when the rule says so.
    void TakeFocusIf(TActivationMoment moment);

    QWidget* FWindow;
    QMetaObject::Connection FFocusChanges;
};
