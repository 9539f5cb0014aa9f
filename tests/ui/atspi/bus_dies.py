"""Kills the accessibility bus under the running console, which must go on.

    run-atspi-client bus_dies.py path/to/strevona

While the bus is up, the mouse (xdotool) routes camera 12 to "Acquisizione"
and AT-SPI gives where the marker, the menu's items and the displays are.
Then at-spi-bus-launcher, the bus's dbus-daemon and at-spi2-registryd of this
session are killed. The mouse routes camera 12 to "VideoWall", and the
VideoWall display must show what the Acquisizione display showed, pixel for
pixel (both are drawn alike), so the console took the clicks and drew the
change with no bus to tell. Last, the stale address is taken off the X
root window (AT_SPI_BUS, which the killed launcher leaves behind), the bus
is started again through org.a11y.Bus.GetAddress, and a new AT-SPI client
must find the console on it within 10 s, and hear the focus go to the marker
Tab moves the keyboard's rectangle to. Ends with a failure code when a step
fails.
"""

import ast
import shutil
import subprocess
import sys
import time

import pyatspi
from gi.repository import Gio, GLib

from console_session import find_object, listen_for_menus, running_console, text_of, wait_for

BUS = ("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus")
# A client of the new bus: the applications it lists, and, when the console
# is among them, the name of what takes the focus once Tab is pressed
# (nothing, within 5 s).
HEAR_TAB = """
import subprocess
import pyatspi
from gi.repository import GLib
desktop = pyatspi.Registry.getDesktop(0)
listed = [desktop.getChildAtIndex(i) for i in range(desktop.childCount)]
print(sorted(str(application.name) for application in listed if application is not None))
heard = []
def focused(event):
    if event.detail1 == 1 and event.host_application.name == "strevona":
        heard.append(event.source.name)
        pyatspi.Registry.stop()
if any(application is not None and application.name == "strevona" for application in listed):
    pyatspi.Registry.registerEventListener(focused, "object:state-changed:focused")
    GLib.timeout_add(100, lambda: subprocess.run(["xdotool", "key", "Tab"]) and False)
    GLib.timeout_add(5000, lambda: pyatspi.Registry.stop())
    pyatspi.Registry.start()
print(repr(heard[0] if heard else ""))
"""


def process_of(bus, name):
    return bus.call_sync(*BUS, "GetConnectionUnixProcessID", GLib.Variant("(s)", (name,)), None,
                         Gio.DBusCallFlags.NONE, 5000, None).unpack()[0]


def a11y_bus():
    session = Gio.bus_get_sync(Gio.BusType.SESSION)
    address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None, None,
                                Gio.DBusCallFlags.NONE, 5000, None).unpack()[0]
    flags = Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION
    return session, Gio.DBusConnection.new_for_address_sync(address, flags, None, None)


def bus_processes():
    """The processes that make this session's accessibility bus: launcher, its bus daemon, registry."""
    session, a11y = a11y_bus()
    launcher = process_of(session, "org.a11y.Bus")
    registry = process_of(a11y, "org.a11y.atspi.Registry")
    a11y.close_sync(None)
    with open(f"/proc/{launcher}/task/{launcher}/children") as children:
        daemons = [int(pid) for pid in children.read().split()
                   if open(f"/proc/{pid}/comm").read().strip().startswith("dbus-")]
    if len(daemons) != 1:
        sys.exit(f"FAIL: at-spi-bus-launcher {launcher} runs {len(daemons)} bus daemons, not one")
    return {"at-spi-bus-launcher": launcher, "the bus's dbus-daemon": daemons[0], "at-spi2-registryd": registry}


def alive(pid):
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return stat.read().split(") ")[1][0] != "Z"
    except FileNotFoundError:
        return False


def heard_on_bus(pid, deadline, bus, when, environment=None):
    """Until `deadline`, asks a fresh client (HEAR_TAB, on the bus that
    `environment` names) which applications it lists and what it hears
    after Tab; fails unless it lists the console and hears a marker."""
    seen, heard = [], ""
    while not heard and time.monotonic() < deadline and alive(pid):
        listened = subprocess.run([sys.executable, "-c", HEAR_TAB], capture_output=True, text=True, timeout=30,
                                  env=environment)
        lines = listened.stdout.splitlines()
        if listened.returncode == 0 and len(lines) == 2:
            seen, heard = ast.literal_eval(lines[0]), ast.literal_eval(lines[1])
        if not heard:
            time.sleep(0.2)
    if not alive(pid):
        sys.exit(f"FAIL: the console ended before it was heard on {bus}")
    if "strevona" not in seen:
        sys.exit(f"FAIL: {when}, the console is not on {bus} (it lists {seen})")
    if not heard.startswith(("1 Telecamera", "12 Telecamera", "13 Telecamera")):
        sys.exit(f"FAIL: on {bus}, Tab's move to a marker was not heard (heard {heard!r})")
    print(f"on {bus}: listed {seen}, Tab heard on {heard!r}")


def middle_of(accessible):
    extents = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return extents.x + extents.width // 2, extents.y + extents.height // 2


def click(x, y, button):
    subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", str(button)], check=True)


def pixels(extents):
    x, y, width, height = extents
    return subprocess.run(["import", "-silent", "-window", "root", "-crop", f"{width}x{height}+{x}+{y}", "rgb:-"],
                          check=True, capture_output=True).stdout


def main():
    if not shutil.which("import"):
        print("SKIPPED: ImageMagick's import is not installed (scripts/install-deps installs it)")
        sys.exit(77)
    # A listener also makes Qt send its events.
    shown_menus = listen_for_menus()
    with running_console(sys.argv[1]) as console:
        pid = console.get_process_id()
        marker = wait_for("no marker '12 Telecamera fissa'",
                          lambda: find_object(console, pyatspi.ROLE_PUSH_BUTTON, "12 Telecamera fissa"))
        displays = {name: find_object(console, pyatspi.ROLE_TEXT, name) for name in ("Acquisizione", "VideoWall")}
        places = {name: tuple(display.queryComponent().getExtents(pyatspi.DESKTOP_COORDS))
                  for name, display in displays.items()}
        time.sleep(1.0)  # the window mapped, before the first click goes to it
        at = middle_of(marker)
        click(*at, 3)
        menu = wait_for("right-clicking marker 12 opened no menu",
                        lambda: next((m for m in shown_menus if m.name == "12 Telecamera fissa"), None))
        items = {name: middle_of(find_object(menu, pyatspi.ROLE_MENU_ITEM, name)) for name in places}
        click(*items["Acquisizione"], 1)
        wait_for("the Acquisizione display does not read 12", lambda: text_of(displays["Acquisizione"]) == "12")
        shown_twelve = pixels(places["Acquisizione"])
        if pixels(places["VideoWall"]) == shown_twelve:
            sys.exit("FAIL: the VideoWall display showing 0 looks like one showing 12; the check cannot tell")

        processes = bus_processes()
        for process in processes.values():
            subprocess.run(["kill", "-KILL", str(process)], check=True)
        deadline = time.monotonic() + 10
        while any(alive(p) for p in processes.values()) and time.monotonic() < deadline:
            time.sleep(0.1)
        if any(alive(p) for p in processes.values()):
            sys.exit(f"FAIL: the bus's processes {processes} outlived SIGKILL")
        print(f"killed {', '.join(f'{name} ({process})' for name, process in processes.items())}")

        # The menu opens where the marker was right-clicked, as before.
        time.sleep(0.5)
        click(*at, 3)
        time.sleep(0.5)
        click(*items["VideoWall"], 1)
        deadline = time.monotonic() + 10
        while pixels(places["VideoWall"]) != shown_twelve:
            if not alive(pid):
                sys.exit("FAIL: the console ended when the accessibility bus died")
            if time.monotonic() > deadline:
                sys.exit("FAIL: without the accessibility bus, the mouse did not route camera 12 to VideoWall")
            time.sleep(0.2)
        print("without the bus, the mouse routed camera 12 to VideoWall")

        # The session takes the dead address off the root window and starts the bus again.
        subprocess.run(["xprop", "-root", "-remove", "AT_SPI_BUS"], check=True)
        started = time.monotonic()
        a11y_bus()[1].close_sync(None)
        heard_on_bus(pid, started + 10, "the new bus", "10 s after the bus came back")
        print(f"on the new bus after {time.monotonic() - started:.1f} s")
    print("PASS: the console outlived its accessibility bus, routed camera 12 by mouse, and joined the new bus")


if __name__ == "__main__":
    main()
