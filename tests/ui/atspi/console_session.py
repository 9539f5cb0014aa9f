"""Starts the console under an AT-SPI client and finds it on the accessibility bus.

Run inside a D-Bus session and an X server (see run-atspi-client): the console is
started with Qt's accessibility switched on, and the caller gets its
application object as pyatspi sees it.
"""

import contextlib
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

APPLICATION_NAME = "strevona"
TIMEOUT = 20.0


def pump():
    """Delivers the events the bus has for this client."""
    while GLib.MainContext.default().iteration(False):
        pass


def wait_for(what, find):
    """Pumps the bus until find() gives something, or fails after TIMEOUT."""
    deadline = time.monotonic() + TIMEOUT
    while time.monotonic() < deadline:
        found = find()
        if found:
            return found
        pump()
        time.sleep(0.05)
    sys.exit(f"FAIL: {what}")


def find_application(name, process, timeout=30.0):
    """The application `name` once it shows its window to readers; fails at
    once, saying so, when `process` ends first."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            application = desktop.getChildAtIndex(index)
            if application is not None and application.name == name and application.childCount > 0:
                return application
        if process.poll() is not None:
            sys.exit(f"FAIL: the console ended with code {process.returncode} before it showed on the "
                     "accessibility bus")
        time.sleep(0.2)
    sys.exit(f"FAIL: no application '{name}' on the accessibility bus within {timeout:.0f} s; the console "
             "is still running")


@contextlib.contextmanager
def running_console(executable, platform=None):
    """The console with Qt's platform plugin `platform`, or, by default, on
    the X server of DISPLAY: a real window, not offscreen."""
    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    if platform:
        environment["QT_QPA_PLATFORM"] = platform
    else:
        environment.pop("QT_QPA_PLATFORM", None)
    console = subprocess.Popen([executable], env=environment)
    try:
        yield find_application(APPLICATION_NAME, console)
    finally:
        console.terminate()
        console.wait(timeout=10)


def walk(accessible, depth=0):
    """Every object below accessible, depth first, with its depth."""
    yield accessible, depth
    for index in range(accessible.childCount):
        child = accessible.getChildAtIndex(index)
        if child is not None:
            yield from walk(child, depth + 1)


def find_object(root, role, name):
    """The first object below root (or root) with that role and name, or None."""
    for accessible, _ in walk(root):
        if accessible.getRole() == role and accessible.name == name:
            return accessible
    return None


def text_of(accessible):
    try:
        text = accessible.queryText()
    except NotImplementedError:
        return None
    return text.getText(0, text.characterCount)


def action_names(accessible):
    try:
        action = accessible.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(index) for index in range(action.nActions)]


def listen_for_menus():
    """The pop-up menus shown from now on, as Qt's events name them: the tree
    leaves menus out, so a client learns of one only from its event."""
    menus = []

    def on_shown(event):
        if event.detail1 and event.source.getRole() == pyatspi.ROLE_POPUP_MENU:
            menus.append(event.source)

    pyatspi.Registry.registerEventListener(on_shown, "object:state-changed:showing")
    return menus
