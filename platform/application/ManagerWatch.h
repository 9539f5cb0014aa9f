#pragma once

// Sees a top-level window through to the screen on an X server where a
// window manager may start at any moment: before the window, with it, after
// it, or never.
//
// A window is shown by asking the server to map it. When a manager has taken
// over the screen, the server hands that request to the manager instead, and
// the window appears only once the manager acts on it. A manager that is
// still starting can lose the request: openbox reads it from the server
// while it sets itself up, sees the window unmapped when it looks for windows
// already there, and then waits for the server's next event with the
// request still unread in its queue. The window then stays unmapped until
// some other event happens to wake the manager, which in a kiosk session may
// be never.
//
// So after the window is shown, and again whenever a manager announces that
// it has taken over the screen (ICCCM: the MANAGER message for WM_S<n> on
// the root window), the watch looks at the window for a few seconds, less
// often as time goes on. While it is unmapped and no manager has taken it in
// (no WM_STATE), it asks again to map it: a fresh request wakes the manager,
// which then also handles the one it held. A window the operator minimised
// or hid is left alone. Maximising needs nothing more: Qt writes the state
// into the window's _NET_WM_STATE before mapping it, and a manager reads it
// there when it takes the window in, also one that starts later.
//
// The watch talks to the server over a connection of its own, opened at the
// first look rather than while the window is built: the root window's events that
// carry the MANAGER message would otherwise all reach Qt, which has no use
// for them. Outside X11 (Wayland, offscreen) the watch does nothing.

#include "WindowHooks.h"

#include <QTimer>

#include <chrono>
#include <memory>

class QWidget;

class TManagerWatch final : public TWindowWatch {
public:
    // Watches `window`, a top-level widget that outlives the watch.
    explicit TManagerWatch(QWidget* window);
    ~TManagerWatch() override;
    TManagerWatch(const TManagerWatch&) = delete;
    TManagerWatch& operator=(const TManagerWatch&) = delete;

    // The window has just been shown: watch it reach the screen.
    void Shown() override;

private:
    struct TX11;
    void Watch();
    // Opens the watch's connection to the window's X server and listens for
    // managers arriving; null outside X11.
    std::unique_ptr<TX11> Connect();
    // Looks at the window once and asks again for what it lacks; plans the
    // next look while it still lacks something and time is left.
    void Check();
    // Reads the events of the watch's connection; true when a manager has
    // announced itself among them.
    bool ManagerArrived();

    QWidget* FWindow;
    std::unique_ptr<TX11> FX11; // from the first look; null outside X11
    bool FTried = false; // the connection was tried
    QTimer FTimer;
    std::chrono::milliseconds FDelay {};
    std::chrono::steady_clock::time_point FDeadline {};
};
