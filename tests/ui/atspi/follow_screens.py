"""Changes the monitors under the running console and checks that it fills its
monitor again within 1 s and works there.

    run-atspi-client --xorg [--wm=openbox --probe=...] follow_screens.py \\
        path/to/strevona path/to/console_screenshot_check path/to/console_places
    run-atspi-client --cage follow_screens.py --cage path/to/strevona ...

On Xorg's dummy driver (run-in-session --xorg), through xrandr: a mode change
down and up, a second monitor added, the primary moved to it, (under a
window manager) the console moved onto the second monitor through the
manager, kept there through a mode change of the first, and moved back; the
console's monitor turned off (the console goes to the one left) and on again on its
left (which moves the console's monitor; the console goes with it), and
its new monitor made shorter than the layout. After
each change, from outside the program: the window's outer rectangle (frame
included, from xwininfo and _NET_FRAME_EXTENTS) must be its monitor's (from
xrandr --listmonitors) within 1 s and stay so for 0.3 s, and _NET_WM_STATE
must still say maximised; then a real right click (xdotool) on marker 12 where it now
stands, and a left click on "VideoWall" in the menu it opens, must put 12 on
the VideoWall display (camera 1 is put there first through AT-SPI, so that
each click is seen); AT-SPI's extents of marker 1 must be its new place on
the screen; and a screenshot must show the whole console on its client area,
white up to the monitor's edges, with no black band. Prints, for each change,
the monitors, the window's rectangle before and after, the time to fit and
the routing click.

With --cage the console runs in cage, which draws its one output as a window
on the session's bare Xvfb (wlroots' X11 back end), and the changes resize
that window, which resizes the output: larger, shorter than the layout, and
back. The output's rectangle is that X window's (xwininfo); the console's
is its window's extents on the accessibility bus, which on Wayland are on
the output, as are the marker's and the menu item's, so the clicks go to
the output's place on the X server plus those.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

import pyatspi

from console_session import (APPLICATION_NAME, action_names, find_application, find_object, listen_for_menus, pump,
                             running_console, text_of, wait_for)

FIT_TIME = 1.0
STAY_TIME = 0.3

# (what, the size cage's output window is given)
CAGE_CHANGES = [
    ("the output made the size of the screen", (1280, 1024)),
    ("the output made shorter than the layout", (1200, 700)),
    ("the output made wider and taller", (1280, 900)),
]

# (what, xrandr commands, the monitor the console must fill afterwards)
CHANGES = [
    ("a mode change down", [["--output", "DUMMY0", "--mode", "1280x1024"]], "DUMMY0"),
    ("a mode change up", [["--output", "DUMMY0", "--mode", "2048x1536"]], "DUMMY0"),
    ("back to the first mode", [["--output", "DUMMY0", "--mode", "1920x1080"]], "DUMMY0"),
    ("a second monitor added on the right",
     [["--addmode", "DUMMY1", "1600x1200"], ["--output", "DUMMY1", "--mode", "1600x1200", "--right-of", "DUMMY0"]],
     "DUMMY0"),
    ("the primary moved to the second monitor", [["--output", "DUMMY1", "--primary"]], "DUMMY0"),
    ("the primary moved back", [["--output", "DUMMY0", "--primary"]], "DUMMY0"),
    "moves by the window manager",
    # Qt 6.4's X11 plugin keeps DUMMY1 at 1920,0 after this, where the
    # server has it at 0,0.
    ("the console's monitor, the primary, turned off", [["--output", "DUMMY0", "--off"]], "DUMMY1"),
    ("the first monitor back on, left of the console's", [["--output", "DUMMY0", "--mode", "1920x1080",
                                                            "--left-of", "DUMMY1"]], "DUMMY1"),
    ("the console's monitor made shorter than the layout", [["--output", "DUMMY1", "--mode", "1280x720"]], "DUMMY1"),
]


# Under a window manager, where the "moves by the window manager" row of
# CHANGES stands: the console put on another monitor by a tool that asks the
# manager (as a pager or a key binding does) stays on it through a change of
# the monitors, and comes back. The follower must take the move for the
# operator's, not put the window back where it stood.
WM_MOVES = [
    ("the console moved onto the second monitor", [("move to", "DUMMY1")], "DUMMY1"),
    ("then the first monitor's mode changed", [["--output", "DUMMY0", "--mode", "1280x1024"]], "DUMMY1"),
    ("and changed back", [["--output", "DUMMY0", "--mode", "1920x1080"]], "DUMMY1"),
    ("the console moved back onto the first monitor", [("move to", "DUMMY0")], "DUMMY0"),
]


def changes():
    """CHANGES, with WM_MOVES in their place under a window manager and left out on a bare server."""
    managed = "window id #" in run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK")
    rows = []
    for row in CHANGES:
        if row == "moves by the window manager":
            rows += WM_MOVES if managed else []
        else:
            rows.append(row)
    return rows


def run(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout


def monitors():
    """name -> (x, y, width, height) and the primary's name, from xrandr."""
    found, primary = {}, None
    for line in run("xrandr", "--listmonitors").splitlines()[1:]:
        match = re.match(r"\s*\d+: \+(\*?)(\S+) (\d+)/\d+x(\d+)/\d+\+(\d+)\+(\d+)", line)
        if match:
            star, name, width, height, x, y = match.groups()
            found[name] = (int(x), int(y), int(width), int(height))
            if star:
                primary = name
    return found, primary


def console_window():
    for line in run("xwininfo", "-root", "-tree").splitlines():
        match = re.match(r"\s*(0x[0-9a-f]+) \"Strevona\": \(\"strevona\"", line)
        if match:
            return match.group(1)
    return None


def client_rect(window):
    info = run("xwininfo", "-id", window)
    value = lambda label: int(re.search(label + r":\s+(-?\d+)", info).group(1))
    return (value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"), value("Height"))


def frame_extents(window):
    out = run("xprop", "-id", window, "_NET_FRAME_EXTENTS")
    numbers = [int(n) for n in re.findall(r"\d+", out.split("=")[-1])] if "=" in out else []
    return tuple(numbers) if len(numbers) == 4 else (0, 0, 0, 0)


def outer_rect(window):
    x, y, width, height = client_rect(window)
    left, right, top, bottom = frame_extents(window)
    return (x - left, y - top, width + left + right, height + top + bottom)


def maximised(window):
    state = run("xprop", "-id", window, "_NET_WM_STATE")
    return "_NET_WM_STATE_MAXIMIZED_HORZ" in state and "_NET_WM_STATE_MAXIMIZED_VERT" in state


def places(tool):
    table = {}
    for line in run(tool).splitlines():
        name, *numbers = line.split()
        table[name] = tuple(int(n) for n in numbers)
    return table


def wait_until(seconds, holds):
    deadline = time.monotonic() + seconds
    while True:
        if holds():
            return True
        if time.monotonic() >= deadline:
            return False
        pump()
        time.sleep(0.02)


def holds_for(seconds, holds):
    """Whether `holds` stays true for `seconds`: the follower looks 50 ms
    after a change, so a window that was already in place when the change
    came may still be moved away."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if not holds():
            return False
        pump()
        time.sleep(0.02)
    return True


def invoke(accessible, action_name):
    names = action_names(accessible)
    accessible.queryAction().doAction(names.index(action_name))


def route_by_reader(console, menus, marker_name, output):
    """Routes a camera through AT-SPI alone, to set the display up."""
    invoke(find_object(console, pyatspi.ROLE_PUSH_BUTTON, marker_name), "ShowMenu")
    menu = wait_for(f"no menu for {marker_name}", lambda: next((m for m in menus if m.name == marker_name), None))
    invoke(wait_for("no item", lambda: find_object(menu, pyatspi.ROLE_MENU_ITEM, output)), "Press")
    menus.clear()


def route_by_click(console, menus, client, place, offset=(0, 0)):
    """Right-clicks marker 12 where it stands on the screen, then left-clicks
    VideoWall in its menu where AT-SPI says the item stands; `offset` is
    where AT-SPI's coordinates begin on the X server."""
    left, top, width, height = place
    x, y = client[0] + left + width // 2, client[1] + top + height // 2
    run("xdotool", "mousemove", "--sync", str(x), str(y), "click", "3")
    menu = wait_for(f"no menu opened by a right click at {x},{y}",
                    lambda: next((m for m in menus if m.name == "12 Telecamera fissa"), None))
    item = wait_for("no VideoWall item in the menu", lambda: find_object(menu, pyatspi.ROLE_MENU_ITEM, "VideoWall"))
    extents = item.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    item_x = offset[0] + extents.x + extents.width // 2
    item_y = offset[1] + extents.y + extents.height // 2
    run("xdotool", "mousemove", "--sync", str(item_x), str(item_y), "click", "1")
    menus.clear()
    return (x, y), (item_x, item_y)


def cage_output():
    """The first window on the root: cage's output."""
    for line in run("xwininfo", "-root", "-children").splitlines():
        match = re.match(r"\s+(0x[0-9a-f]+) ", line)
        if match:
            return match.group(1)
    return None


def extents_of(accessible):
    box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return (box.x, box.y, box.width, box.height)


def main():
    if sys.argv[1] == "--cage":
        return in_cage(*sys.argv[2:5])
    strevona, checker, places_tool = sys.argv[1:4]
    layout = places(places_tool)
    menus = listen_for_menus()
    failures = []
    shots = tempfile.mkdtemp(prefix="follow-screens-")
    with running_console(strevona) as console:
        window = wait_for("no console window on the X server", console_window)
        display = wait_for("no VideoWall display", lambda: find_object(console, pyatspi.ROLE_TEXT, "VideoWall"))
        marker1 = wait_for("no marker 1", lambda: find_object(console, pyatspi.ROLE_PUSH_BUTTON, "1 Telecamera fissa"))
        found, _ = monitors()
        if not wait_until(5, lambda: outer_rect(window) == found["DUMMY0"]):
            sys.exit(f"FAIL: the console opened at {outer_rect(window)}, not filling DUMMY0 at {found['DUMMY0']}")
        print(f"at the start: monitors {found}; window {outer_rect(window)}")
        for number, (what, commands, monitor) in enumerate(changes()):
            before = outer_rect(window)
            changed = time.monotonic()
            for command in commands:
                if command[0] == "move to":
                    x, y, _, _ = monitors()[0][command[1]]
                    run("xdotool", "windowmove", window, str(x), str(y))
                else:
                    run("xrandr", *command)
            found, primary = monitors()
            want = found.get(monitor)
            fitted = wait_until(FIT_TIME, lambda: outer_rect(window) == want)
            took = time.monotonic() - changed
            after = outer_rect(window)
            print(f"{what}: monitors {found} (primary {primary}); window {before} -> {after} on {monitor}, "
                  + (f"fitted after {took:.3f} s" if fitted else f"not fitted within {FIT_TIME} s"))
            if not fitted:
                failures.append(f"{what}: the window is {after}, not {monitor}'s {want}, {FIT_TIME} s after")
                continue
            if not holds_for(STAY_TIME, lambda: outer_rect(window) == want):
                failures.append(f"{what}: the window left {monitor}'s {want} for {outer_rect(window)}"
                                f" within {STAY_TIME} s of fitting it")
                continue
            if not maximised(window):
                failures.append(f"{what}: _NET_WM_STATE no longer says maximised")
            check_working(console, menus, display, marker1, layout, client_rect(window), (0, 0), checker,
                          os.path.join(shots, f"screen-{number}.png"), what, failures)
    finish(failures, shots)
    print("PASS: through every change the console filled its monitor within 1 s and routed camera 12 by clicks")


def finish(failures, shots):
    """Fails with every failure, keeping the screenshots; else removes them."""
    if failures:
        sys.exit("FAIL:\n  " + "\n  ".join(failures) + f"\n  (screenshots in {shots})")
    shutil.rmtree(shots)


def check_working(console, menus, display, marker1, layout, client, offset, checker, shot, what, failures):
    """After a change: routing by clicks, marker 1's extents, the screenshot.
    `client` is the client area on the X server, `offset` where AT-SPI's
    coordinates begin there."""
    route_by_reader(console, menus, "1 Telecamera fissa", "VideoWall")
    wait_for("VideoWall does not read 1", lambda: text_of(display) == "1")
    marker, item = route_by_click(console, menus, client, layout["Image12"], offset)
    routed = wait_until(3, lambda: text_of(display) == "12")
    print(f"  right click at {marker} on marker 12, left click at {item} on VideoWall:"
          f" the VideoWall display reads {text_of(display)}")
    if not routed:
        failures.append(f"{what}: the clicks did not put 12 on the VideoWall display")

    left, top, width, height = layout["Image1"]
    expected = (client[0] - offset[0] + left, client[1] - offset[1] + top, width, height)
    seen = extents_of(marker1)
    print(f"  marker 1's extents: {seen}")
    if seen != expected:
        failures.append(f"{what}: marker 1's extents are {seen}, not {expected}")

    subprocess.run(["import", "-window", "root", shot], check=True)
    area = f"--client-area={client[0]},{client[1]},{client[2]}x{client[3]}"
    check = subprocess.run([checker, area, shot], capture_output=True, text=True)
    print("  screenshot: " + check.stdout.strip().replace("\n", "; "))
    if check.returncode != 0:
        failures.append(f"{what}: the screenshot does not show the whole console on {client}")


def in_cage(strevona, checker, places_tool):
    layout = places(places_tool)
    menus = listen_for_menus()
    failures = []
    shots = tempfile.mkdtemp(prefix="follow-screens-")
    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="wayland",
                       WLR_BACKENDS="x11", WLR_RENDERER="pixman")
    environment.pop("WAYLAND_DISPLAY", None)
    cage = subprocess.Popen(["cage", "-d", "--", strevona], env=environment)
    try:
        console = find_application(APPLICATION_NAME, cage)
        output = wait_for("no cage output window on the X server", cage_output)
        window = wait_for("no console window on the bus", lambda: find_object(console, pyatspi.ROLE_FRAME, "Strevona"))
        display = wait_for("no VideoWall display", lambda: find_object(console, pyatspi.ROLE_TEXT, "VideoWall"))
        marker1 = wait_for("no marker 1", lambda: find_object(console, pyatspi.ROLE_PUSH_BUTTON, "1 Telecamera fissa"))
        for number, (what, (width, height)) in enumerate(CAGE_CHANGES):
            before = extents_of(window)
            changed = time.monotonic()
            run("xdotool", "windowsize", "--sync", output, str(width), str(height))
            place = client_rect(output)
            fitted = wait_until(FIT_TIME, lambda: extents_of(window)[2:] == place[2:])
            took = time.monotonic() - changed
            after = extents_of(window)
            print(f"{what}: cage's output {place}; the console's window {before} -> {after}, "
                  + (f"fitted after {took:.3f} s" if fitted else f"not fitted within {FIT_TIME} s"))
            if not fitted:
                failures.append(f"{what}: the window is {after}, not the output's {place}, {FIT_TIME} s after")
                continue
            check_working(console, menus, display, marker1, layout, place, place[:2], checker,
                          os.path.join(shots, f"cage-{number}.png"), what, failures)
    finally:
        cage.terminate()
        cage.wait(timeout=10)
    finish(failures, shots)
    print("PASS: as cage's output changed size the console filled it within 1 s and routed camera 12 by clicks")


if __name__ == "__main__":
    main()
