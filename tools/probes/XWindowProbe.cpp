// Looks at an X server from outside, as the window tests need it:
//
//   x_window_probe manager SECONDS
//       waits until a window manager owns the selection WM_S<n> of the
//       default screen (ICCCM: a manager takes it once it manages the screen);
//   x_window_probe maximised TITLE SECONDS managed|unmanaged
//       waits until the window titled TITLE is viewable and maximised: its
//       _NET_WM_STATE says so and its outer window (the frame, where a
//       manager gave it one) covers the work area. "managed" also waits until
//       a manager has taken the window in (ICCCM: it set WM_STATE on it),
//       "unmanaged" requires that none has;
//   x_window_probe bounds TITLE SECONDS X Y WIDTH HEIGHT
//       waits until the window titled TITLE is viewable and its outer window
//       (the frame, where a manager gave it one) stands at X,Y, WIDTH x
//       HEIGHT, as the server has it.
//
// Exits 0 when it saw what it waits for, 1 with one line saying what it saw
// last when the time ran out, 2 on a usage or connection error.

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

struct TFree {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply> using TReply = std::unique_ptr<Reply, TFree>;

struct TServer {
    xcb_connection_t* Connection = nullptr;
    xcb_window_t Root = XCB_WINDOW_NONE;
    int Screen = 0;
    uint16_t Width = 0;
    uint16_t Height = 0;
};

xcb_atom_t Atom(const TServer& server, const std::string& name)
{
    const TReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(server.Connection,
        xcb_intern_atom(server.Connection, 0, static_cast<uint16_t>(name.size()), name.data()), nullptr));
    return reply ? reply->atom : xcb_atom_t { XCB_ATOM_NONE };
}

TReply<xcb_get_property_reply_t> Property(const TServer& server, xcb_window_t window, xcb_atom_t property)
{
    return TReply<xcb_get_property_reply_t>(xcb_get_property_reply(server.Connection,
        xcb_get_property(server.Connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
        nullptr));
}

std::vector<uint32_t> Cardinals(const TServer& server, xcb_window_t window, xcb_atom_t property)
{
    const auto reply = Property(server, window, property);
    if (!reply || reply->format != 32)
        return {};
    const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    return { values, values + xcb_get_property_value_length(reply.get()) / 4 };
}

std::string Text(const TServer& server, xcb_window_t window, xcb_atom_t property)
{
    const auto reply = Property(server, window, property);
    if (!reply || reply->format != 8)
        return {};
    return { static_cast<const char*>(xcb_get_property_value(reply.get())),
        static_cast<std::size_t>(xcb_get_property_value_length(reply.get())) };
}

std::vector<xcb_window_t> Children(const TServer& server, xcb_window_t window, xcb_window_t* parent = nullptr)
{
    const TReply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(server.Connection, xcb_query_tree(server.Connection, window), nullptr));
    if (!tree)
        return {};
    if (parent)
        *parent = tree->parent;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    return { children, children + xcb_query_tree_children_length(tree.get()) };
}

// The window titled `title`, wherever a manager has put it.
std::optional<xcb_window_t> FindWindow(const TServer& server, const std::string& title)
{
    const xcb_atom_t netName = Atom(server, "_NET_WM_NAME");
    std::vector<xcb_window_t> pending { server.Root };
    while (!pending.empty()) {
        const xcb_window_t window = pending.back();
        pending.pop_back();
        if (Text(server, window, netName) == title || Text(server, window, XCB_ATOM_WM_NAME) == title)
            return window;
        for (const xcb_window_t child : Children(server, window))
            pending.push_back(child);
    }
    return std::nullopt;
}

struct TRect {
    int X = 0, Y = 0, Width = 0, Height = 0;
    bool operator==(const TRect&) const = default;
    std::string Text() const
    {
        return std::to_string(X) + "," + std::to_string(Y) + " " + std::to_string(Width) + "x"
            + std::to_string(Height);
    }
};

// Where a child of the root window stands, border included.
TRect OuterBounds(const TServer& server, xcb_window_t window)
{
    xcb_window_t parent = XCB_WINDOW_NONE;
    for (;;) {
        Children(server, window, &parent);
        if (parent == XCB_WINDOW_NONE || parent == server.Root)
            break;
        window = parent;
    }
    const TReply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(server.Connection, xcb_get_geometry(server.Connection, window), nullptr));
    if (!geometry)
        return {};
    const int border = 2 * geometry->border_width;
    return { geometry->x, geometry->y, geometry->width + border, geometry->height + border };
}

TRect WorkArea(const TServer& server)
{
    const auto area = Cardinals(server, server.Root, Atom(server, "_NET_WORKAREA"));
    if (area.size() >= 4)
        return { static_cast<int>(area[0]), static_cast<int>(area[1]), static_cast<int>(area[2]),
            static_cast<int>(area[3]) };
    return { 0, 0, server.Width, server.Height };
}

bool Viewable(const TServer& server, xcb_window_t window)
{
    const TReply<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
        server.Connection, xcb_get_window_attributes(server.Connection, window), nullptr));
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

// One look at the window: empty when it is as wanted, else what is wrong.
std::string LookAtWindow(const TServer& server, const std::string& title, bool managed)
{
    const auto window = FindWindow(server, title);
    if (!window)
        return "no window titled \"" + title + "\"";
    const bool viewable = Viewable(server, *window);
    const auto states = Cardinals(server, *window, Atom(server, "_NET_WM_STATE"));
    const auto has = [&](const char* name) {
        const xcb_atom_t atom = Atom(server, name);
        return std::find(states.begin(), states.end(), atom) != states.end();
    };
    const bool maximised = has("_NET_WM_STATE_MAXIMIZED_VERT") && has("_NET_WM_STATE_MAXIMIZED_HORZ");
    const xcb_atom_t wmState = Atom(server, "WM_STATE");
    const bool taken = !Cardinals(server, *window, wmState).empty();
    const TRect bounds = OuterBounds(server, *window);
    const TRect area = WorkArea(server);
    if (viewable && maximised && bounds == area && taken == managed)
        return {};
    return "the window is " + std::string(viewable ? "viewable" : "not viewable") + ", at " + bounds.Text()
        + " (work area " + area.Text() + "), " + (maximised ? "" : "not ") + "maximised in _NET_WM_STATE, "
        + (taken ? "" : "not ") + "taken in by a window manager";
}

// One look at where the window stands: empty when at `wanted`, else where.
std::string LookAtBounds(const TServer& server, const std::string& title, const TRect& wanted)
{
    const auto window = FindWindow(server, title);
    if (!window)
        return "no window titled \"" + title + "\"";
    const bool viewable = Viewable(server, *window);
    const TRect bounds = OuterBounds(server, *window);
    if (viewable && bounds == wanted)
        return {};
    return "the window is " + std::string(viewable ? "viewable" : "not viewable") + ", its outer window at "
        + bounds.Text() + " (wanted " + wanted.Text() + ")";
}

bool ManagerOwnsScreen(const TServer& server)
{
    const xcb_atom_t selection = Atom(server, "WM_S" + std::to_string(server.Screen));
    const TReply<xcb_get_selection_owner_reply_t> owner(xcb_get_selection_owner_reply(
        server.Connection, xcb_get_selection_owner(server.Connection, selection), nullptr));
    return owner && owner->owner != XCB_WINDOW_NONE;
}

int Usage()
{
    std::fprintf(stderr,
        "usage: x_window_probe manager SECONDS\n"
        "       x_window_probe maximised TITLE SECONDS managed|unmanaged\n"
        "       x_window_probe bounds TITLE SECONDS X Y WIDTH HEIGHT\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    const bool waitForManager = args.size() == 2 && args[0] == "manager";
    const bool waitForWindow
        = args.size() == 4 && args[0] == "maximised" && (args[3] == "managed" || args[3] == "unmanaged");
    const bool waitForBounds = args.size() == 7 && args[0] == "bounds";
    if (!waitForManager && !waitForWindow && !waitForBounds)
        return Usage();
    TRect wanted;
    if (waitForBounds)
        wanted = { std::atoi(args[3].c_str()), std::atoi(args[4].c_str()), std::atoi(args[5].c_str()),
            std::atoi(args[6].c_str()) };
    const double seconds = std::atof(args[waitForManager ? 1 : 2].c_str());

    TServer server;
    server.Connection = xcb_connect(nullptr, &server.Screen);
    if (xcb_connection_has_error(server.Connection)) {
        std::fprintf(stderr, "x_window_probe: cannot open the display \"%s\"\n", std::getenv("DISPLAY"));
        return 2;
    }
    auto screens = xcb_setup_roots_iterator(xcb_get_setup(server.Connection));
    for (int i = 0; i < server.Screen && screens.rem; ++i)
        xcb_screen_next(&screens);
    server.Root = screens.data->root;
    server.Width = screens.data->width_in_pixels;
    server.Height = screens.data->height_in_pixels;

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    std::string seen;
    for (;;) {
        if (waitForManager) {
            if (ManagerOwnsScreen(server))
                break;
            seen = "no window manager owns WM_S" + std::to_string(server.Screen);
        } else if (waitForBounds) {
            seen = LookAtBounds(server, args[1], wanted);
            if (seen.empty())
                break;
        } else {
            seen = LookAtWindow(server, args[1], args[3] == "managed");
            if (seen.empty())
                break;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            std::printf("after %g s: %s\n", seconds, seen.c_str());
            xcb_disconnect(server.Connection);
            return 1;
        }
        std::this_thread::sleep_for(20ms);
    }
    xcb_disconnect(server.Connection);
    return 0;
}
