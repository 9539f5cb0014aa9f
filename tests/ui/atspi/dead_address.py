"""Starts the console while the X root window holds a dead accessibility bus.

    run-atspi-client dead_address.py path/to/strevona

A launcher that was killed leaves its bus's address in the root window's
AT_SPI_BUS property, which Qt reads before it asks the session bus. Here the
session's bus runs, a screen reader is on (org.a11y.Status's
ScreenReaderEnabled, as Orca sets it), and the root holds the address of a
socket nobody listens on, as a killed bus daemon leaves it. The console
started then must still join the live bus (the one org.a11y.Bus.GetAddress
gives): a client of that bus must list it within 20 s and hear the focus go
to the marker Tab moves the keyboard's rectangle to. Ends with a failure
code when a step fails.
"""

import os
import socket
import subprocess
import sys
import tempfile
import time

from gi.repository import Gio, GLib

from bus_dies import a11y_bus, heard_on_bus


def dead_address(folder):
    """A socket's address as a killed bus daemon leaves it: the file there, nobody listening."""
    path = os.path.join(folder, "bus")
    left = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    left.bind(path)
    left.close()
    return f"unix:path={path}"


def main():
    session, a11y = a11y_bus()
    live = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None, None,
                             Gio.DBusCallFlags.NONE, 5000, None).unpack()[0]
    # The registry runs before the root goes stale, as in a session whose launcher was replaced:
    # started later, it would read the dead address itself.
    a11y.call_sync("org.a11y.atspi.Registry", "/org/a11y/atspi/registry", "org.a11y.atspi.Registry",
                   "GetRegisteredEvents", None, None, Gio.DBusCallFlags.NONE, 10000, None)
    a11y.close_sync(None)
    session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                      GLib.Variant("(ssv)", ("org.a11y.Status", "ScreenReaderEnabled", GLib.Variant("b", True))),
                      None, Gio.DBusCallFlags.NONE, 5000, None)
    with tempfile.TemporaryDirectory() as folder:
        dead = dead_address(folder)
        subprocess.run(["xprop", "-root", "-f", "AT_SPI_BUS", "8s", "-set", "AT_SPI_BUS", dead], check=True)
        shown = subprocess.run(["xprop", "-root", "AT_SPI_BUS"], check=True, capture_output=True, text=True)
        if dead not in shown.stdout:
            sys.exit(f"FAIL: the root window does not hold the dead address ({shown.stdout.strip()})")
        print(f"the root window holds {dead}; the live bus is {live}")

        environment = {name: value for name, value in os.environ.items()
                       if name not in ("AT_SPI_BUS_ADDRESS", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "QT_QPA_PLATFORM")}
        console = subprocess.Popen([sys.argv[1]], env=environment)
        try:
            # The client asks the live bus itself: it would read the dead address off the root too.
            client = dict(os.environ, AT_SPI_BUS_ADDRESS=live)
            started = time.monotonic()
            heard_on_bus(console.pid, started + 20, "the live bus", "20 s after it started", client)
            print(f"on the live bus after {time.monotonic() - started:.1f} s")
        finally:
            console.terminate()
            console.wait(timeout=10)
    print("PASS: started with a dead bus on the root window, the console joined the live one")


if __name__ == "__main__":
    main()
