#include "WindowManager.h"

#include <cstdlib>
#include <memory>
#include <string>

#include <QGuiApplication>
#include <qguiapplication_platform.h>

#include <xcb/xcb.h>

namespace {

struct TFree {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply> using TReply = std::unique_ptr<Reply, TFree>;

xcb_atom_t Atom(xcb_connection_t* connection, const std::string& name)
{
    const TReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection,
        xcb_intern_atom(connection, 1, static_cast<uint16_t>(name.size()), name.data()), nullptr));
    return reply ? reply->atom : xcb_atom_t { XCB_ATOM_NONE };
}

// A window manager owns the selection WM_S<n> of the screen it manages
// (ICCCM) or names its check window on the root (EWMH); one of the two is
// enough, so that older managers count too.
bool ManagerRunsOn(xcb_connection_t* connection, const xcb_screen_t& screen, int number)
{
    if (const xcb_atom_t selection = Atom(connection, "WM_S" + std::to_string(number));
        selection != XCB_ATOM_NONE) {
        const TReply<xcb_get_selection_owner_reply_t> owner(xcb_get_selection_owner_reply(
            connection, xcb_get_selection_owner(connection, selection), nullptr));
        if (owner && owner->owner != XCB_WINDOW_NONE)
            return true;
    }
    const xcb_atom_t check = Atom(connection, "_NET_SUPPORTING_WM_CHECK");
    if (check == XCB_ATOM_NONE)
        return false;
    const TReply<xcb_get_property_reply_t> property(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, screen.root, check, XCB_ATOM_WINDOW, 0, 1), nullptr));
    return property && xcb_get_property_value_length(property.get()) > 0;
}

} // namespace

bool PlatformMaximisesWindows()
{
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    // The offscreen platform offers the X11 interface too, without a
    // connection; it maximises windows itself.
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return true;
    int number = 0;
    for (auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection)); screens.rem;
         xcb_screen_next(&screens), ++number) {
        if (ManagerRunsOn(connection, *screens.data, number))
            return true;
    }
    return false;
}
