/*
 * Reads monitors over whichever X connection the caller passes in and turns change notices into a
 * plain callback. DisplayMonitors queries on Qt's own connection and falls back to QtMonitors,
 * while WatchRandrMonitors opens a second connection that the returned watch owns and closes. The
 * watch says only that something changed, not what, so a callback that needs the new layout has to
 * query it again. Both paths find the screen through RootOf and check HasMonitors before any other
 * RandR request.
 */
#include "RandrMonitors.h"

#include "XcbConnection.h"

#include <QSocketNotifier>
#include <QWidget>
#include <QWindow>

#include <xcb/randr.h>

#include <cstdlib>
#include <string>

namespace {

// The root window of the screen DISPLAY names, on `connection`.
xcb_window_t RootOf(xcb_connection_t* connection)
{
    // The screen number is the part after the dot: ":0.1" gives 1, so the loop below steps once. A
    // name that cannot be parsed counts as screen 0.
    int number = 0;
    char* host = nullptr;
    int display = 0;
    if (xcb_parse_display(nullptr, &host, &display, &number) == 0)
        number = 0;
    std::free(host);
    auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (; screens.rem && number > 0; --number)
        xcb_screen_next(&screens);
    // A number past the last screen runs the iterator out, and the caller gets XCB_WINDOW_NONE.
    return screens.rem ? screens.data->root : xcb_window_t { XCB_WINDOW_NONE };
}

// RandR 1.5, the first with monitors, told the server we speak it.
bool HasMonitors(xcb_connection_t* connection)
{
    // xcb keeps this reply in its own cache for the connection, so it must not be freed, unlike
    // the version reply below.
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_randr_id);
    if (!extension || !extension->present)
        return false;
    const TXcbReply<xcb_randr_query_version_reply_t> version(
        xcb_randr_query_version_reply(connection, xcb_randr_query_version(connection, 1, 5), nullptr));
    return version && (version->major_version > 1 || version->minor_version >= 5);
}

std::string AtomName(xcb_connection_t* connection, xcb_atom_t atom)
{
    const TXcbReply<xcb_get_atom_name_reply_t> name(
        xcb_get_atom_name_reply(connection, xcb_get_atom_name(connection, atom), nullptr));
    // The name in the reply has no terminating zero, hence the explicit length; a failed request
    // gives an empty name.
    if (!name)
        return {};
    return { xcb_get_atom_name_name(name.get()),
        static_cast<std::size_t>(xcb_get_atom_name_name_length(name.get())) };
}

class TRandrWatch final : public TMonitorWatch {
public:
    TRandrWatch(xcb_connection_t* connection, std::function<void()> changed)
        : FConnection(connection)
        , FChanged(std::move(changed))
        , FEvents(xcb_get_file_descriptor(connection), QSocketNotifier::Read)
    {
        QObject::connect(&FEvents, &QSocketNotifier::activated, [this] { Read(); });
    }
    ~TRandrWatch() override
    {
        FEvents.setEnabled(false); // before its descriptor closes
        xcb_disconnect(FConnection);
    }
    TRandrWatch(const TRandrWatch&) = delete;
    TRandrWatch& operator=(const TRandrWatch&) = delete;

private:
    void Read()
    {
        bool any = false;
        // The notifier reports bytes on the socket, not events in xcb's queue, so the queue is
        // emptied each time. A burst of notices then leads to one callback, made after the last is
        // read.
        while (xcb_generic_event_t* event = xcb_poll_for_event(FConnection)) {
            std::free(event);
            any = true;
        }
        if (xcb_connection_has_error(FConnection))
            FEvents.setEnabled(false); // the server has gone; Qt ends the program
        if (any)
            FChanged();
    }

    xcb_connection_t* FConnection;
    std::function<void()> FChanged;
    QSocketNotifier FEvents;
};

} // namespace

// Empty optional when RandR 1.5 is lacking or the request fails; an empty vector means the server
// answered with no monitors. Each name costs a further round trip.
std::optional<std::vector<TMonitor>> RandrMonitors(xcb_connection_t* connection, xcb_window_t root)
{
    if (!HasMonitors(connection))
        return std::nullopt;
    const TXcbReply<xcb_randr_get_monitors_reply_t> reply(
        xcb_randr_get_monitors_reply(connection, xcb_randr_get_monitors(connection, root, 1), nullptr));
    if (!reply)
        return std::nullopt;
    std::vector<TMonitor> monitors;
    for (auto each = xcb_randr_get_monitors_monitors_iterator(reply.get()); each.rem;
         xcb_randr_monitor_info_next(&each)) {
        const xcb_randr_monitor_info_t& info = *each.data;
        monitors.push_back({ .Name = AtomName(connection, info.name),
            .Area = QRect(info.x, info.y, info.width, info.height),
            .Primary = info.primary != 0 });
    }
    return monitors;
}

std::vector<TMonitor> DisplayMonitors()
{
    if (xcb_connection_t* connection = QtXcbConnection()) {
        // An empty list is treated like a failure, so Qt's view is used for both.
        if (auto monitors = RandrMonitors(connection, RootOf(connection)); monitors && !monitors->empty())
            return *monitors;
    }
    return QtMonitors();
}

void MoveMaximisedXWindow(QWidget* window, QPoint place)
{
    xcb_connection_t* connection = QtXcbConnection();
    if (!connection) {
        if (QWindow* handle = window->windowHandle())
            handle->setFramePosition(place);
        return;
    }
    // The manager places the frame where the client window is asked to go
    // (ICCCM's NorthWest gravity, the default).
    const uint32_t position[] = { static_cast<uint32_t>(place.x()), static_cast<uint32_t>(place.y()) };
    // The values must follow the order of the mask bits, x before y. A negative place survives the
    // cast: -1920 is sent as 4294965376, the same bits, which the server reads as signed.
    xcb_configure_window(connection, static_cast<xcb_window_t>(window->winId()),
        XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, position);
    xcb_flush(connection);
}

std::unique_ptr<TMonitorWatch> WatchRandrMonitors(std::function<void()> changed)
{
    if (!QtXcbConnection())
        return nullptr;
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const xcb_window_t root
        = xcb_connection_has_error(connection) ? xcb_window_t { XCB_WINDOW_NONE } : RootOf(connection);
    // xcb_connect returns an object even when it fails, so that too has to be disconnected.
    if (root == XCB_WINDOW_NONE || !HasMonitors(connection)) {
        xcb_disconnect(connection);
        return nullptr;
    }
    // Selected after the round trips above, so no notice can be read into xcb's queue before the
    // notifier exists.
    xcb_randr_select_input(connection, root,
        XCB_RANDR_NOTIFY_MASK_SCREEN_CHANGE | XCB_RANDR_NOTIFY_MASK_CRTC_CHANGE
            | XCB_RANDR_NOTIFY_MASK_OUTPUT_CHANGE);
    xcb_flush(connection);
    return std::make_unique<TRandrWatch>(connection, std::move(changed));
}
