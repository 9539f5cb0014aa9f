#include "WindowManager.h"

#include "XcbConnection.h"

#include <string>

namespace {

// A window manager owns the selection WM_S<n> of the screen it manages
// (ICCCM) or names its check window on the root (EWMH); one of the two is
// enough, so that older managers count too.
bool ManagerRunsOn(xcb_connection_t* connection, const xcb_screen_t& screen, int number)
{
    const std::vector<xcb_atom_t> atoms
        = InternAtoms(connection, { "WM_S" + std::to_string(number), "_NET_SUPPORTING_WM_CHECK" }, true);
    if (const xcb_atom_t selection = atoms[0]; selection != XCB_ATOM_NONE) {
        const TXcbReply<xcb_get_selection_owner_reply_t> owner(xcb_get_selection_owner_reply(
            connection, xcb_get_selection_owner(connection, selection), nullptr));
        if (owner && owner->owner != XCB_WINDOW_NONE)
            return true;
    }
    const xcb_atom_t check = atoms[1];
    if (check == XCB_ATOM_NONE)
        return false;
    const TXcbReply<xcb_get_property_reply_t> property(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, screen.root, check, XCB_ATOM_WINDOW, 0, 1), nullptr));
    return property && xcb_get_property_value_length(property.get()) > 0;
}

} // namespace

bool PlatformMaximisesWindows()
{
    // Wayland and the offscreen platform maximise windows themselves.
    return !QtXcbConnection() || XWindowManagerRuns();
}

bool XWindowManagerRuns()
{
    xcb_connection_t* connection = QtXcbConnection();
    if (!connection)
        return false;
    int number = 0;
    for (auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection)); screens.rem;
         xcb_screen_next(&screens), ++number) {
        if (ManagerRunsOn(connection, *screens.data, number))
            return true;
    }
    return false;
}
