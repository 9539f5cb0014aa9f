#include "ManagerWatch.h"

#include "XcbConnection.h"

#include <algorithm>
#include <array>
#include <string>

#include <QSocketNotifier>
#include <QWidget>

using namespace std::chrono_literals;

namespace {

// The first look comes soon after the trigger, the later ones less often;
// a manager needs well under a second to start on an idle machine.
constexpr auto FirstDelay = 25ms;
constexpr auto LongestDelay = 1000ms;
constexpr auto WatchTime = 10s;

enum TAtom { atManager, atSelection, atWmState, atCount };

} // namespace

struct TManagerWatch::TX11 {
    xcb_connection_t* Connection = nullptr;
    xcb_window_t Window = XCB_WINDOW_NONE;
    xcb_window_t Root = XCB_WINDOW_NONE;
    std::array<xcb_atom_t, atCount> Atoms {};
    std::unique_ptr<QSocketNotifier> Events;

    ~TX11()
    {
        Events.reset();
        xcb_disconnect(Connection);
    }
};

TManagerWatch::TManagerWatch(QWidget* window)
    : FWindow(window)
{
    FTimer.setSingleShot(true);
    QObject::connect(&FTimer, &QTimer::timeout, [this] { Check(); });
}

TManagerWatch::~TManagerWatch() = default;

void TManagerWatch::Shown()
{
    Watch();
}

void TManagerWatch::Watch()
{
    FDelay = FirstDelay;
    FDeadline = std::chrono::steady_clock::now() + WatchTime;
    FTimer.start(FDelay);
}

std::unique_ptr<TManagerWatch::TX11> TManagerWatch::Connect()
{
    if (!QtXcbConnection())
        return nullptr;
    auto x = std::make_unique<TX11>();
    x->Connection = xcb_connect(nullptr, nullptr);
    x->Window = static_cast<xcb_window_t>(FWindow->winId());
    // Qt's display is the one DISPLAY names; the window proves it.
    const TXcbReply<xcb_get_geometry_reply_t> geometry(xcb_connection_has_error(x->Connection)
            ? nullptr
            : xcb_get_geometry_reply(x->Connection, xcb_get_geometry(x->Connection, x->Window), nullptr));
    if (!geometry)
        return nullptr;
    x->Root = geometry->root;
    int number = 0;
    for (auto screens = xcb_setup_roots_iterator(xcb_get_setup(x->Connection));
         screens.rem && screens.data->root != x->Root; xcb_screen_next(&screens))
        ++number;
    const std::vector<xcb_atom_t> atoms
        = InternAtoms(x->Connection, { "MANAGER", "WM_S" + std::to_string(number), "WM_STATE" }, false);
    std::ranges::copy(atoms, x->Atoms.begin());
    // A manager that takes over the screen later announces itself to
    // every client listening to the root window's substructure.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x->Connection, x->Root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(x->Connection);
    x->Events
        = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(x->Connection), QSocketNotifier::Read);
    QObject::connect(x->Events.get(), &QSocketNotifier::activated, [this] {
        if (ManagerArrived())
            Watch();
    });
    return x;
}

void TManagerWatch::Check()
{
    if (!FTried) {
        FTried = true;
        FX11 = Connect();
    }
    if (!FX11)
        return;
    bool lacking = false;
    if (FWindow->isVisible() && !FWindow->isMinimized()) { // else there is nothing to see through
        xcb_connection_t* connection = FX11->Connection;
        const auto attributes = xcb_get_window_attributes(connection, FX11->Window);
        const auto wmState = xcb_get_property(
            connection, 0, FX11->Window, FX11->Atoms[atWmState], XCB_GET_PROPERTY_TYPE_ANY, 0, 0);
        const TXcbReply<xcb_get_window_attributes_reply_t> mapping(
            xcb_get_window_attributes_reply(connection, attributes, nullptr));
        const TXcbReply<xcb_get_property_reply_t> state(xcb_get_property_reply(connection, wmState, nullptr));
        // A manager marks each window it has taken in with WM_STATE (ICCCM).
        const bool managed = state && state->type != XCB_ATOM_NONE;
        if (mapping && mapping->map_state == XCB_MAP_STATE_UNMAPPED && !managed) {
            // Asked to be shown, and neither shown nor taken in by a manager.
            xcb_map_window(connection, FX11->Window);
            xcb_flush(connection);
            lacking = true;
        }
    }
    // The look read from the connection and may have taken events off it
    // that its socket will not announce again.
    if (ManagerArrived())
        Watch();
    else if (lacking && std::chrono::steady_clock::now() < FDeadline) {
        FDelay = std::min<std::chrono::milliseconds>(FDelay * 2, LongestDelay);
        FTimer.start(FDelay);
    }
}

bool TManagerWatch::ManagerArrived()
{
    if (!FX11)
        return false;
    bool arrived = false;
    while (xcb_generic_event_t* event = xcb_poll_for_event(FX11->Connection)) {
        const TXcbReply<xcb_generic_event_t> owned(event);
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            continue;
        const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
        arrived = arrived
            || (message->window == FX11->Root && message->type == FX11->Atoms[atManager]
                && message->format == 32 && message->data.data32[1] == FX11->Atoms[atSelection]);
    }
    if (xcb_connection_has_error(FX11->Connection))
        FX11->Events->setEnabled(false); // the server has gone; Qt ends the program
    return arrived;
}
