"""Routes a camera to the video wall as a screen-reader user would.

    run-atspi-client route_by_reader.py path/to/strevona

Through the AT-SPI bus only: finds the marker of camera 12 by its name,
invokes its "show menu" action, invokes the action of the menu's "VideoWall"
item, then reads "12" from the VideoWall display's text and checks that the
display announced the change. Ends with a failure code when a step fails.
"""

import sys

import pyatspi

from console_session import action_names, find_object, running_console, text_of, wait_for


def invoke(accessible, action_name):
    names = action_names(accessible)
    if action_name not in names:
        sys.exit(f"FAIL: '{accessible.name}' offers {names}, not {action_name}")
    accessible.queryAction().doAction(names.index(action_name))


def main():
    # Qt lists no pop-up menu among an application's windows: a reader meets
    # one when it is shown, as the source of that event.
    shown_menus = []
    announced = []

    def on_shown(event):
        if event.detail1 and event.source.getRole() == pyatspi.ROLE_POPUP_MENU:
            shown_menus.append(event.source)

    def on_text_inserted(event):
        if event.source.getRole() == pyatspi.ROLE_TEXT and event.source.name == "VideoWall":
            announced.append(event.any_data)

    pyatspi.Registry.registerEventListener(on_shown, "object:state-changed:showing")
    pyatspi.Registry.registerEventListener(on_text_inserted, "object:text-changed:insert")
    with running_console(sys.argv[1]) as console:
        marker = wait_for("no push button '12 Telecamera fissa'",
                          lambda: find_object(console, pyatspi.ROLE_PUSH_BUTTON, "12 Telecamera fissa"))
        display = find_object(console, pyatspi.ROLE_TEXT, "VideoWall")
        if display is None or text_of(display) != "0":
            sys.exit("FAIL: no VideoWall display showing 0")
        invoke(marker, "ShowMenu")

        menu = wait_for("no menu named after the marker opened",
                        lambda: next((m for m in shown_menus if m.name == "12 Telecamera fissa"), None))
        item = wait_for("no 'VideoWall' item in the menu",
                        lambda: find_object(menu, pyatspi.ROLE_MENU_ITEM, "VideoWall"))
        invoke(item, "Press")

        wait_for(f"the VideoWall display reads {text_of(display)!r}, not '12'",
                 lambda: text_of(display) == "12")
        wait_for(f"the change was not announced (heard {announced})", lambda: "12" in announced)
    print("PASS: camera 12 routed to the video wall through AT-SPI; the display reads and announced 12")


if __name__ == "__main__":
    main()
