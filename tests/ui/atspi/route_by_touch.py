"""Routes camera 12 to the video wall and selects camera 30 with a finger.

    run-on-mutter route_by_touch.py path/to/strevona path/to/console_screenshot_check

The console runs on mutter (see run-on-mutter). The touches come from
outside the program, through mutter's remote-desktop interface on D-Bus:
mutter makes them touch-screen events of its seat and sends them to the
console's window as wl_touch events, as it does those of a touch monitor.

Where to touch comes from the program itself: a screenshot through mutter's
screen-cast stream shows where the window's client area is on the monitor,
and AT-SPI gives each control's place in that area. Then:
  - a tap on marker 30, lifted well before the press-and-hold interval, makes
    the Brandeggio display read 30 and opens no menu;
  - a finger held still on marker 12 opens the menu named after it while the
    finger is still down; lifting it chooses nothing;
  - a tap on the menu's "VideoWall" item makes the VideoWall display read 12,
    and no other display changes.
STREVONA_KEEP_SCREENSHOTS=<folder> keeps the screenshots taken on the way.
Ends with a failure code when a step fails.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import Gio, GLib

from console_session import find_object, pump, running_console, text_of, wait_for

# Qt's press-and-hold interval is 800 ms unless a desktop's theme says
# otherwise, and mutter alone sets none. The hold lasts twice that; the short
# touch lasts a quarter of it.
HOLD = 1.6
SHORT = 0.2

REMOTE_DESKTOP = "org.gnome.Mutter.RemoteDesktop"
SCREEN_CAST = "org.gnome.Mutter.ScreenCast"
DISPLAY_CONFIG = "org.gnome.Mutter.DisplayConfig"


class MutterTouchScreen:
    """A touch screen over mutter's first monitor, driven through mutter's
    remote-desktop session, with screenshots from the session's stream."""

    def __init__(self):
        self.bus = Gio.bus_get_sync(Gio.BusType.SESSION)
        monitor, self.width, self.height = self._first_monitor()
        self.session = self._call(REMOTE_DESKTOP, "/org/gnome/Mutter/RemoteDesktop", REMOTE_DESKTOP,
                                  "CreateSession")[0]
        session_id = self._call(REMOTE_DESKTOP, self.session, "org.freedesktop.DBus.Properties", "Get",
                                GLib.Variant("(ss)", (REMOTE_DESKTOP + ".Session", "SessionId")))[0]
        # Absolute touches are placed on a screen-cast stream of the same
        # session: this one shows the whole monitor, 1:1.
        cast = self._call(SCREEN_CAST, "/org/gnome/Mutter/ScreenCast", SCREEN_CAST, "CreateSession",
                          GLib.Variant("(a{sv})", ({"remote-desktop-session-id": GLib.Variant("s", session_id)},)))[0]
        self.stream = self._call(SCREEN_CAST, cast, SCREEN_CAST + ".Session", "RecordMonitor",
                                 GLib.Variant("(sa{sv})", (monitor, {})))[0]
        nodes = []
        self.bus.signal_subscribe(SCREEN_CAST, SCREEN_CAST + ".Stream", "PipeWireStreamAdded", self.stream,
                                  None, Gio.DBusSignalFlags.NONE,
                                  lambda *signal: nodes.append(signal[5][0]))
        self._call(REMOTE_DESKTOP, self.session, REMOTE_DESKTOP + ".Session", "Start")
        self.node = wait_for("mutter's screen-cast stream did not reach PipeWire", lambda: nodes and nodes[0])
        # mutter adds the session's touch screen to its seat on the first
        # touch, and a program that is already running misses that touch.
        # One touch on the empty screen plugs it in before the console starts.
        self.touch((0, 0), 0.05)

    def _call(self, name, path, interface, method, arguments=None):
        return self.bus.call_sync(name, path, interface, method, arguments, None, Gio.DBusCallFlags.NONE,
                                  5000, None).unpack()

    def _first_monitor(self):
        state = self._call(DISPLAY_CONFIG, "/org/gnome/Mutter/DisplayConfig", DISPLAY_CONFIG, "GetCurrentState")
        (connector, _, _, _), modes, _ = state[1][0]
        for _, width, height, _, _, _, properties in modes:
            if properties.get("is-current"):
                return connector, width, height
        sys.exit(f"FAIL: mutter's monitor {connector} has no current mode")

    def _session(self, method, signature, arguments):
        self._call(REMOTE_DESKTOP, self.session, REMOTE_DESKTOP + ".Session", method,
                   GLib.Variant(signature, arguments))

    def down(self, at, slot=0):
        self._session("NotifyTouchDown", "(sudd)", (self.stream, slot, float(at[0]), float(at[1])))

    def up(self, slot=0):
        self._session("NotifyTouchUp", "(u)", (slot,))

    def touch(self, at, seconds):
        """A finger down at `at` for `seconds`, the console's events pumped meanwhile."""
        self.down(at)
        pause(seconds)
        self.up()

    def shoot(self, path):
        """Writes the monitor as it is now to path, a PPM picture."""
        raw = path + ".raw"
        subprocess.run(["gst-launch-1.0", "-q", "pipewiresrc", f"path={self.node}", "num-buffers=1", "!",
                        f"video/x-raw,format=BGRx,width={self.width},height={self.height}", "!",
                        "filesink", f"location={raw}"], check=True, timeout=30)
        with open(raw, "rb") as frame:
            pixels = bytearray(frame.read())
        os.remove(raw)
        if len(pixels) != self.width * self.height * 4:
            sys.exit(f"FAIL: a screenshot of {len(pixels)} bytes, not {self.width} x {self.height} x 4")
        rgb = bytearray(self.width * self.height * 3)
        rgb[0::3], rgb[1::3], rgb[2::3] = pixels[2::4], pixels[1::4], pixels[0::4]
        with open(path, "wb") as picture:
            picture.write(b"P6\n%d %d\n255\n" % (self.width, self.height) + rgb)


def pause(seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        pump()
        time.sleep(0.02)


def centre(accessible, coordinates):
    x, y, width, height = accessible.queryComponent().getExtents(coordinates)
    return x + width / 2, y + height / 2


def main():
    console_path, checker = sys.argv[1], sys.argv[2]
    kept = os.environ.get("STREVONA_KEEP_SCREENSHOTS")
    shots = tempfile.mkdtemp()
    shown_menus = []

    def on_shown(event):
        if event.detail1 and event.source.getRole() == pyatspi.ROLE_POPUP_MENU:
            shown_menus.append(event.source)

    pyatspi.Registry.registerEventListener(on_shown, "object:state-changed:showing")
    screen = MutterTouchScreen()

    def shoot(name):
        path = os.path.join(shots, name + ".ppm")
        screen.shoot(path)
        if kept:
            os.makedirs(kept, exist_ok=True)
            shutil.copy(path, kept)
        return path

    with running_console(console_path, platform="wayland") as console:
        displays = {name: wait_for(f"no display '{name}'",
                                   lambda name=name: find_object(console, pyatspi.ROLE_TEXT, name))
                    for name in ("Monitor plasma", "Acquisizione", "VideoWall", "Brandeggio")}

        def reading():
            return {name: text_of(display) for name, display in displays.items()}

        # Wayland tells a program nothing about where its window is: the
        # screenshot does. Waits until the window is maximised and drawn.
        report = ""
        for _ in range(30):
            pause(1.0)
            report = subprocess.run([checker, shoot("start")], capture_output=True, text=True).stdout
            if "the console is maximised and drawn" in report:
                break
        else:
            sys.exit(f"FAIL: the console was not seen maximised and drawn on mutter:\n{report}")
        origin = re.search(r"client area's top-left at (-?\d+),(-?\d+)", report)
        origin = int(origin[1]), int(origin[2])

        def on_screen(point):
            return origin[0] + point[0], origin[1] + point[1]

        def marker(name):
            found = find_object(console, pyatspi.ROLE_PUSH_BUTTON, name)
            if found is None:
                sys.exit(f"FAIL: no marker '{name}'")
            return on_screen(centre(found, pyatspi.WINDOW_COORDS))

        at_12 = marker("12 Telecamera fissa")
        at_30 = marker("30 Telecamera + Brandeggio")
        untouched = {"Monitor plasma": "0", "Acquisizione": "0", "VideoWall": "0", "Brandeggio": "0"}
        if reading() != untouched:
            sys.exit(f"FAIL: the displays read {reading()} at start")

        # A tap: shorter than the press-and-hold interval, so a left click.
        screen.touch(at_30, SHORT)
        wait_for(f"tapping marker 30 left the displays at {reading()}", lambda: reading()["Brandeggio"] == "30")
        pause(HOLD)  # long enough for a menu that a hold would have opened
        selected = dict(untouched, Brandeggio="30")
        if shown_menus or reading() != selected:
            sys.exit(f"FAIL: the tap on marker 30 opened a menu ({len(shown_menus)}) "
                     f"or changed another display: {reading()}")

        screen.down(at_12)
        menu = wait_for("a finger held on marker 12 opened no menu named after it",
                        lambda: next((m for m in shown_menus if m.name == "12 Telecamera fissa"), None))
        pause(0.3)
        shoot("menu")
        screen.up()
        pause(0.5)
        if reading() != selected or not menu.getState().contains(pyatspi.STATE_SHOWING):
            sys.exit(f"FAIL: lifting the held finger closed the menu or chose an item: {reading()}")

        # A pop-up menu's place: Qt gives it from the client area's top-left.
        item = wait_for("no 'VideoWall' item in the menu",
                        lambda: find_object(menu, pyatspi.ROLE_MENU_ITEM, "VideoWall"))
        screen.touch(on_screen(centre(item, pyatspi.DESKTOP_COORDS)), SHORT)
        wait_for(f"tapping 'VideoWall' left the displays at {reading()}", lambda: reading()["VideoWall"] == "12")
        pause(0.5)
        if reading() != dict(selected, VideoWall="12"):
            sys.exit(f"FAIL: after routing 12 to the video wall the displays read {reading()}")
        shoot("end")
    shutil.rmtree(shots)
    print(f"PASS: through mutter's touch screen, a tap on marker 30 selected it for Brandeggio, a hold on "
          f"marker 12 at {at_12} opened its menu, and a tap on 'VideoWall' routed it there")


if __name__ == "__main__":
    main()
