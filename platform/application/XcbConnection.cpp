/*
 * Finds Qt's X connection and looks up atoms in a batch.
 */
#include "XcbConnection.h"

#include <QGuiApplication>
#include <qguiapplication_platform.h>

xcb_connection_t* QtXcbConnection()
{
    // Without an application object, or off X11, the result is null, so callers must check it.
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

std::vector<xcb_atom_t> InternAtoms(
    xcb_connection_t* connection, const std::vector<std::string>& names, bool onlyIfExists)
{
    std::vector<xcb_intern_atom_cookie_t> cookies;
    cookies.reserve(names.size());
    // All requests go out before any reply is awaited: three names cost one wait, not three.
    for (const std::string& name : names)
        cookies.push_back(xcb_intern_atom(
            connection, onlyIfExists ? 1 : 0, static_cast<uint16_t>(name.size()), name.data()));
    std::vector<xcb_atom_t> atoms;
    atoms.reserve(names.size());
    for (const xcb_intern_atom_cookie_t cookie : cookies) {
        const TXcbReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection, cookie, nullptr));
        // A failed reply still takes a place, so atoms[i] matches names[i]; ManagerRunsOn relies
        // on this.
        atoms.push_back(reply ? reply->atom : xcb_atom_t { XCB_ATOM_NONE });
    }
    return atoms;
}
