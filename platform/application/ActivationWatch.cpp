#include "ActivationWatch.h"

#include "WindowManager.h"
#include "XcbConnection.h"

#include <optional>

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace {

// Who holds the X server's input focus; nothing when the server does not say.
std::optional<TFocusHolder> InputFocusHolder(xcb_connection_t* connection)
{
    const TXcbReply<xcb_get_input_focus_reply_t> reply(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    if (!reply)
        return std::nullopt;
    if (reply->focus == XCB_NONE || reply->focus == XCB_INPUT_FOCUS_POINTER_ROOT)
        return fhNobody;
    for (auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection)); screens.rem;
         xcb_screen_next(&screens)) {
        if (screens.data->root == reply->focus)
            return fhNobody;
    }
    return fhSomeWindow;
}

// Gives the input focus to a window the server shows. The server ignores a
// focus request older than its last focus change, and Qt's requests carry
// the time of the last event Qt saw, which may well be older than the
// change that left the focus with nobody: so this request carries none.
void GiveInputFocus(xcb_connection_t* connection, xcb_window_t window)
{
    const TXcbReply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr));
    if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
        return; // shown once the server maps it, and given the focus then
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, window, XCB_CURRENT_TIME);
    xcb_flush(connection);
}

} // namespace

TActivationWatch::TActivationWatch(QWidget* window)
    : FWindow(window)
{
    FFocusChanges
        = QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, [this](const QWindow* focus) {
              if (!focus) // else one of the application's windows has it
                  TakeFocusIf(amFocusLost);
          });
}

TActivationWatch::~TActivationWatch()
{
    QObject::disconnect(FFocusChanges);
}

void TActivationWatch::Shown()
{
    TakeFocusIf(amShown);
}

void TActivationWatch::TakeFocusIf(TActivationMoment moment)
{
    xcb_connection_t* connection = QtXcbConnection();
    if (!connection)
        return; // another platform activates windows itself
    const std::optional<TFocusHolder> holder = InputFocusHolder(connection);
    if (!holder)
        return;
    const TActivationCase situation { .Moment = moment,
        .ManagerRuns = XWindowManagerRuns(),
        .WindowShown = FWindow->isVisible() && !FWindow->isMinimized(),
        .Holder = *holder };
    if (!WindowTakesFocus(situation))
        return;
    if (moment == amShown)
        FWindow->activateWindow(); // Qt gives the focus once the server has mapped the window
    else
        GiveInputFocus(connection, static_cast<xcb_window_t>(FWindow->winId()));
}
