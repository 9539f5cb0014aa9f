"""Routes a camera to the video wall with the keys a screen-reader user presses.

    run-atspi-client route_by_keyboard.py path/to/strevona

The X server runs no window manager, as in the X11 kiosk session: the
console's window must make itself the active window, which readers learn
from its activation event and its state (screen readers present only what
happens within the active window). Key presses go to the X server through
its XTEST extension (xdotool), as from a keyboard: Tab must give a focus event on the marker named
"1 Telecamera fissa", which must be heard with its number once: readers
speak a control's labels and then its name, unless the labels say all of
it, so the marker must not be labelled by its number alone; the Menu key must open the menu; Down three times and
Return choose "VideoWall"; then the VideoWall display must read "1" and a
notification "VideoWall 1" must show, and the focus must be back on the
marker. Ends with a failure code when a step fails.
"""

import subprocess
import sys
import time

import pyatspi

from console_session import find_object, pump, running_console, text_of, wait_for


def press(key):
    subprocess.run(["xdotool", "key", key], check=True)
    time.sleep(0.1)
    pump()


def labels_of(accessible):
    """What readers speak as the label of `accessible`: the names of the
    objects it is labelled by, joined by spaces."""
    names = []
    for relation in accessible.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            names += [relation.getTarget(i).name for i in range(relation.getNTargets())]
    return " ".join(names)


def main():
    focused = []
    shown_menus = []

    def on_focus(event):
        if event.detail1:
            focused.append((event.source.name, event.source.getRole()))

    notifications = []

    def on_shown(event):
        if event.detail1 and event.source.getRole() == pyatspi.ROLE_POPUP_MENU:
            shown_menus.append(event.source.name)
        if event.detail1 and event.source.getRole() == pyatspi.ROLE_NOTIFICATION:
            notifications.append(event.source.name)

    activated = []

    def on_activate(event):
        activated.append(event.source.name)

    pyatspi.Registry.registerEventListener(on_activate, "window:activate")
    pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
    pyatspi.Registry.registerEventListener(on_shown, "object:state-changed:showing")
    with running_console(sys.argv[1]) as console:
        display = wait_for("no VideoWall display",
                           lambda: find_object(console, pyatspi.ROLE_TEXT, "VideoWall"))
        wait_for(f"no activation event for the window 'Strevona' (heard {activated})",
                 lambda: "Strevona" in activated)
        window = console.getChildAtIndex(0)
        if not window.getState().contains(pyatspi.STATE_ACTIVE):
            sys.exit(f"FAIL: the window '{window.name}' was activated but its state is not active")
        press("Tab")
        wait_for(f"Tab gave no focus event on '1 Telecamera fissa' (heard {focused})",
                 lambda: ("1 Telecamera fissa", pyatspi.ROLE_PUSH_BUTTON) in focused)
        button = find_object(console, pyatspi.ROLE_PUSH_BUTTON, "1 Telecamera fissa")
        label = labels_of(button)
        if label not in ("", button.name):
            sys.exit(f"FAIL: the marker is labelled by {label!r}: a reader hears {label!r}, then its name "
                     f"{button.name!r}")
        press("Menu")
        wait_for(f"the Menu key opened no menu named after the marker (shown: {shown_menus})",
                 lambda: "1 Telecamera fissa" in shown_menus)
        for _ in range(3):
            press("Down")
        press("Return")
        wait_for(f"the VideoWall display reads {text_of(display)!r}, not '1'", lambda: text_of(display) == "1")
        # Readers speak a notification wherever their focus is.
        wait_for(f"no notification 'VideoWall 1' (heard {notifications})", lambda: "VideoWall 1" in notifications)
        # The closed menu gives the keyboard back to the marker, and readers
        # are told so, or their focus would stay on a menu item now hidden.
        marker = ("1 Telecamera fissa", pyatspi.ROLE_PUSH_BUTTON)
        wait_for(f"no focus event back on the marker after the menu closed (heard {focused})",
                 lambda: focused[-1] == marker and focused.count(marker) == 2)
    print("PASS: the window made itself active; Tab focused '1 Telecamera fissa', heard with its number once; the Menu key and Return routed it; VideoWall reads 1,"
          " a notification said so, and the focus came back to the marker")


if __name__ == "__main__":
    main()
