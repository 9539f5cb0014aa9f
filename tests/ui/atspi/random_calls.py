"""Asks the console random AT-SPI methods with random arguments, as a hostile
or broken client would, then routes a camera with the mouse.

    run-atspi-client random_calls.py path/to/strevona [SECONDS [SEED]]

SECONDS (60 unless given, or STREVONA_SECONDS) is how long the calls go on;
SEED (random unless given, or STREVONA_SEED) picks them, and is printed with
the command that replays the run. Straight on the accessibility bus, one call
at a time with a reply timeout of 1 s: a random object of the console's tree
(or one its events named, as the menu and its items, or one that is gone),
a random method of any interface a reader uses (the object's own interfaces
mostly, actions and properties included), random arguments, extreme integers
among them, and now and then a call with an argument too few or too many.
Any answer counts, an error too; no answer within the timeout, or the console
leaving the bus, is a failure. The objects met through events depend on
timing, so a replay makes the same choices but may meet other objects.

Afterwards the mouse (xdotool) right-clicks a marker and picks "VideoWall" in
its menu, and the VideoWall display must read the marker's number.
"""

import os
import random
import subprocess
import sys
import time

import pyatspi
from gi.repository import Gio, GLib

from console_session import find_object, listen_for_menus, pump, running_console, text_of, wait_for

REPLY_TIMEOUT_MS = 1000
INT_MIN, INT_MAX, UINT_MAX = -(2**31), 2**31 - 1, 2**32 - 1
INTEGERS = (INT_MIN, INT_MIN + 1, -1000, -2, -1, 0, 1, 2, 3, 4, 100, INT_MAX - 1, INT_MAX)
UNSIGNED = (0, 1, 2, 3, 4, 5, 6, 7, 8, 2**31 - 1, 2**31, UINT_MAX - 1, UINT_MAX)
PREFIX = "org.a11y.atspi."
ROOT = "/org/a11y/atspi/accessible/root"

# The methods of AT-SPI's interfaces (at-spi2-core's XML), with their arguments.
METHODS = {
    "Accessible": {
        "GetChildAtIndex": "i", "GetChildren": "", "GetIndexInParent": "", "GetRelationSet": "",
        "GetRole": "", "GetRoleName": "", "GetLocalizedRoleName": "", "GetState": "",
        "GetAttributes": "", "GetApplication": "", "GetInterfaces": "",
    },
    "Action": {
        "GetDescription": "i", "GetName": "i", "GetLocalizedName": "i", "GetKeyBinding": "i",
        "GetActions": "", "DoAction": "i",
    },
    "Application": {
        "GetLocale": "u", "GetApplicationBusAddress": "",
    },
    "Component": {
        "Contains": "iiu", "GetAccessibleAtPoint": "iiu", "GetExtents": "u", "GetPosition": "u",
        "GetSize": "", "GetLayer": "", "GetMDIZOrder": "", "GrabFocus": "", "GetAlpha": "",
        "SetExtents": "iiiiu", "SetPosition": "iiu", "SetSize": "ii", "ScrollTo": "u", "ScrollToPoint": "uii",
    },
    "EditableText": {
        "SetTextContents": "s", "InsertText": "isi", "CopyText": "ii", "CutText": "ii", "DeleteText": "ii",
        "PasteText": "i",
    },
    "Selection": {
        "GetSelectedChild": "i", "SelectChild": "i", "DeselectSelectedChild": "i", "IsChildSelected": "i",
        "SelectAll": "", "ClearSelection": "", "DeselectChild": "i",
    },
    "Table": {
        "GetAccessibleAt": "ii", "GetIndexAt": "ii", "GetRowAtIndex": "i", "GetColumnAtIndex": "i",
        "GetRowDescription": "i", "GetColumnDescription": "i", "GetRowExtentAt": "ii",
        "GetColumnExtentAt": "ii", "GetRowHeader": "i", "GetColumnHeader": "i", "IsRowSelected": "i",
        "IsColumnSelected": "i", "IsSelected": "ii", "AddRowSelection": "i", "AddColumnSelection": "i",
        "RemoveRowSelection": "i", "RemoveColumnSelection": "i", "GetRowColumnExtentsAtIndex": "i",
    },
    "Text": {
        "GetStringAtOffset": "iu", "GetText": "ii", "SetCaretOffset": "i", "GetTextBeforeOffset": "iu",
        "GetTextAtOffset": "iu", "GetTextAfterOffset": "iu", "GetCharacterAtOffset": "i",
        "GetAttributeValue": "is", "GetAttributes": "i", "GetDefaultAttributes": "",
        "GetCharacterExtents": "iu", "GetOffsetAtPoint": "iiu", "GetNSelections": "", "GetSelection": "i",
        "AddSelection": "ii", "RemoveSelection": "i", "SetSelection": "iii", "GetRangeExtents": "iiu",
        "GetBoundedRanges": "iiiiuuu", "GetAttributeRun": "ib", "GetDefaultAttributeSet": "",
        "ScrollSubstringTo": "iiu", "ScrollSubstringToPoint": "iiuii",
    },
    "Value": {},
}
PROPERTIES = {
    "Accessible": ("Name", "Description", "Parent", "ChildCount", "Locale", "AccessibleId"),
    "Action": ("NActions",),
    "Application": ("ToolkitName", "Version", "AtspiVersion", "Id"),
    "Selection": ("NSelectedChildren",),
    "Table": ("NRows", "NColumns", "Caption", "Summary"),
    "Text": ("CharacterCount", "CaretOffset"),
    "Value": ("MinimumValue", "MaximumValue", "MinimumIncrement", "CurrentValue", "Text"),
}
PROPERTY_CALLS = {"Get": "ss", "Set": "ssv", "GetAll": "s"}


class Fault(Exception):
    pass


class RandomClient:
    def __init__(self, rng, bus, name):
        self.rng = rng
        self.bus = bus
        self.name = name
        self.objects = {}  # path: interfaces
        self.heard = set()  # paths the console's events named
        self.calls = 0
        self.errors = 0
        self.actions = 0  # DoAction calls that did something
        self.last = []
        bus.signal_subscribe(name, None, None, None, None, Gio.DBusSignalFlags.NONE, self._on_signal)

    def _on_signal(self, _bus, _sender, path, *_):
        self.heard.add(path)

    def call(self, path, interface, member, signature, arguments, timeout=REPLY_TIMEOUT_MS):
        what = f"{interface}.{member}{tuple(arguments)!r} on {path}"
        self.last = (self.last + [what])[-10:]
        self.calls += 1
        parameters = GLib.Variant(f"({signature})", tuple(arguments)) if signature else None
        try:
            answer = self.bus.call_sync(self.name, path, interface, member, parameters, None,
                                        Gio.DBusCallFlags.NO_AUTO_START, timeout, None).unpack()
            if member == "DoAction" and answer == (True,):
                self.actions += 1
            return answer
        except GLib.Error as error:
            if error.matches(Gio.io_error_quark(), Gio.IOErrorEnum.TIMED_OUT):
                raise Fault(f"no answer within {timeout} ms: {what}") from error
            if Gio.DBusError.is_remote_error(error) and Gio.DBusError.get_remote_error(error) in (
                    "org.freedesktop.DBus.Error.ServiceUnknown", "org.freedesktop.DBus.Error.NoReply",
                    "org.freedesktop.DBus.Error.NameHasNoOwner"):
                raise Fault(f"the console left the bus ({error.message}): {what}") from error
            if error.matches(Gio.io_error_quark(), Gio.IOErrorEnum.CLOSED):
                raise Fault(f"the bus connection closed: {what}") from error
            self.errors += 1
            return None

    def walk(self):
        """The console's tree as its root's children give it, and below each object its events named
        (the menu, which the tree leaves out), with each object's interfaces."""
        found, pending = {}, [ROOT] + sorted(self.heard)
        while pending:
            path = pending.pop()
            if path in found:
                continue
            interfaces = self.call(path, PREFIX + "Accessible", "GetInterfaces", "", [])
            found[path] = [i[len(PREFIX):] for i in interfaces[0]] if interfaces else []
            children = self.call(path, PREFIX + "Accessible", "GetChildren", "", [])
            if children:
                pending.extend(p for bus, p in children[0] if bus == self.name)
        self.objects.update(found)

    def argument(self, kind):
        rng = self.rng
        if kind == "i":
            return rng.choice((rng.choice(INTEGERS), rng.randint(-3, 8), rng.randint(INT_MIN, INT_MAX)))
        if kind == "u":
            return rng.choice((rng.choice(UNSIGNED), rng.randint(0, UINT_MAX)))
        if kind == "b":
            return rng.random() < 0.5
        if kind == "s":
            return rng.choice(("", "x", "family-name", "fg-color", PREFIX + rng.choice(list(METHODS)),
                               rng.choice(PROPERTIES["Accessible"]), "\u00e8\u20ac" * rng.randint(1, 50),
                               "9" * 10000))
        if kind == "v":
            return GLib.Variant(*rng.choice((("i", self.argument("i")), ("s", self.argument("s")),
                                             ("d", rng.choice((0.0, -1e308, 1e308, float("nan"))))
                                             )))
        raise ValueError(kind)

    def random_call(self):
        rng = self.rng
        roll = rng.random()
        if roll < 0.02:
            path = f"/org/a11y/atspi/accessible/{rng.randint(0, UINT_MAX)}"
        elif roll < 0.15 and self.heard:
            path = rng.choice(sorted(self.heard))
        else:
            path = rng.choice(sorted(self.objects))
        own = self.objects.get(path) or ["Accessible"]
        short = rng.choice(own) if rng.random() < 0.8 else rng.choice(list(METHODS))
        if short not in METHODS:
            short = "Accessible"
        if rng.random() < 0.15:
            interface = "org.freedesktop.DBus.Properties"
            member = rng.choice(list(PROPERTY_CALLS))
            signature = PROPERTY_CALLS[member]
            named = PROPERTIES.get(short) or PROPERTIES["Accessible"]
            arguments = [PREFIX + short, rng.choice(named + ("Nothing",)), self.argument("v")][:len(signature)]
        elif METHODS[short]:
            interface = PREFIX + short
            member = rng.choice(sorted(METHODS[short]))
            signature = METHODS[short][member]
            arguments = [self.argument(kind) for kind in signature]
        else:
            return
        if rng.random() < 0.05:
            # A broken client: an argument too few or too many.
            signature = signature[:-1] if signature and rng.random() < 0.7 else signature + "i"
            arguments = arguments[:len(signature)] + [self.argument("i")] * (len(signature) - len(arguments))
        self.call(path, interface, member, signature, arguments)


def press_mouse(x, y, button):
    subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", str(button)], check=True)


def middle_of(accessible):
    extents = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return extents.x + extents.width // 2, extents.y + extents.height // 2


def route_with_mouse(console, shown_menus):
    """Right-clicks a marker, clicks "VideoWall" in its menu; the display must read the marker's number."""
    # A menu the calls left open takes the first click: Escape closes it.
    for _ in range(3):
        subprocess.run(["xdotool", "key", "Escape"], check=True)
        time.sleep(0.1)
    display = wait_for("no VideoWall display", lambda: find_object(console, pyatspi.ROLE_TEXT, "VideoWall"))
    number = "12" if text_of(display) != "12" else "1"
    marker_name = f"{number} Telecamera fissa"
    marker = wait_for(f"no marker '{marker_name}'",
                      lambda: find_object(console, pyatspi.ROLE_PUSH_BUTTON, marker_name))
    shown_menus.clear()
    press_mouse(*middle_of(marker), 3)
    menu = wait_for(f"right-clicking '{marker_name}' opened no menu named after it",
                    lambda: next((m for m in shown_menus if m.name == marker_name), None))
    item = wait_for("no 'VideoWall' item in the menu", lambda: find_object(menu, pyatspi.ROLE_MENU_ITEM, "VideoWall"))
    press_mouse(*middle_of(item), 1)
    wait_for(f"the VideoWall display reads {text_of(display)!r}, not {number!r}",
             lambda: text_of(display) == number)
    return number


def a11y_bus():
    session = Gio.bus_get_sync(Gio.BusType.SESSION)
    address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None, None,
                                Gio.DBusCallFlags.NONE, 5000, None).unpack()[0]
    flags = Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION
    return Gio.DBusConnection.new_for_address_sync(address, flags, None, None)


def bus_name_of(bus, pid):
    names = bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "ListNames",
                          None, None, Gio.DBusCallFlags.NONE, 5000, None).unpack()[0]
    for name in names:
        if name.startswith(":"):
            try:
                owner = bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                      "GetConnectionUnixProcessID", GLib.Variant("(s)", (name,)), None,
                                      Gio.DBusCallFlags.NONE, 5000, None).unpack()[0]
            except GLib.Error:
                continue
            if owner == pid:
                return name
    sys.exit("FAIL: the console's connection is not on the accessibility bus")


def main():
    seconds = float(sys.argv[2] if len(sys.argv) > 2 else os.environ.get("STREVONA_SECONDS", "60"))
    seed = int(sys.argv[3] if len(sys.argv) > 3 else os.environ.get("STREVONA_SEED", random.SystemRandom().randrange(2**32)))
    print(f"seed {seed}, {seconds:g} s; replay: tests/ui/atspi/run-atspi-client random_calls.py {sys.argv[1]} "
          f"{seconds:g} {seed}", flush=True)

    # A listener also makes Qt send its events.
    shown_menus = listen_for_menus()
    with running_console(sys.argv[1]) as console:
        bus = a11y_bus()
        client = RandomClient(random.Random(seed), bus, bus_name_of(bus, console.get_process_id()))
        try:
            client.walk()
            deadline = time.monotonic() + seconds
            next_walk = time.monotonic() + 2
            while time.monotonic() < deadline:
                client.random_call()
                GLib.MainContext.default().iteration(False)
                if time.monotonic() > next_walk:
                    client.walk()
                    next_walk = time.monotonic() + 2
        except Fault as fault:
            print("the last calls:\n  " + "\n  ".join(client.last))
            sys.exit(f"FAIL after {client.calls} calls (seed {seed}): {fault}")
        print(f"{client.calls} calls to {len(client.objects)} objects, {len(client.heard)} of them named by events; "
              f"{client.errors} answered with an error, {client.actions} actions done", flush=True)
        pump()
        number = route_with_mouse(console, shown_menus)
    print(f"PASS: seed {seed}: {client.calls} random calls answered within {REPLY_TIMEOUT_MS} ms; afterwards the "
          f"mouse routed camera {number} to the video wall")


if __name__ == "__main__":
    main()
