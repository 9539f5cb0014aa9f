#pragma once

// What the application's talks with the X server share: replies that free
// themselves, Qt's own connection, and atoms interned in one round trip.

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <xcb/xcb.h>

struct TXcbFree {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply> using TXcbReply = std::unique_ptr<Reply, TXcbFree>;

// Qt's connection to the X server, or null where Qt draws elsewhere (the
// offscreen platform offers the X11 interface too, without a connection).
xcb_connection_t* QtXcbConnection();

// The atoms of `names`, in order, asked for all at once. With `onlyIfExists`
// a name the server does not know yet gives XCB_ATOM_NONE, as does any the
// server does not answer.
std::vector<xcb_atom_t> InternAtoms(
    xcb_connection_t* connection, const std::vector<std::string>& names, bool onlyIfExists);
