#pragma once

// When a top-level window on an X server takes the input focus itself.
//
// A window manager decides which window is active; a program that took the
// focus itself would fight it, so under a manager a window never does. With
// no manager (a kiosk session runs the console alone on the X server)
// nobody gives the focus to anyone: the window would never become the
// active one, and screen readers present only what happens within the
// active window. So there the window takes the focus when it is shown, and
// again whenever the focus has gone to nobody (the window that held it was
// closed, say). A focus that another window holds is left where it is, and
// a window that is hidden or minimised takes nothing.

// Why the window is looked at.
enum TActivationMoment { amShown, amFocusLost };

// Who holds the X server's input focus: nobody (no window, the pointer's
// root or a root window) or some window.
enum TFocusHolder { fhNobody, fhSomeWindow };

struct TActivationCase {
    TActivationMoment Moment = amShown;
    bool ManagerRuns = false;
    bool WindowShown = false; // visible and not minimised
    TFocusHolder Holder = fhNobody;
};

bool WindowTakesFocus(const TActivationCase& situation);
