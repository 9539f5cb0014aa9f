#!/usr/bin/env python3
"""The kiosk on a booted machine: for each display manager (LightDM, GDM)
and kiosk session (X11, Wayland), boots the image and checks what a control
room sees, from screenshots taken in the machine:

  power on        the console fills the screen (the time from the machine's
                  start to the console drawn is a figure);
  routing         a click on marker 12, then "VideoWall" in its menu, puts
                  12 on the VideoWall display and nothing on the others;
  console killed  SIGKILL to the console: a new one is drawn within 2 s;
  server killed   the X server or cage SIGKILLed: the user is logged in again
                  and the console is back (timed);
  stopped         systemctl stop display-manager: nothing starts again;
  started         the screen-reader switch turned on, systemctl start
                  display-manager: the console is back (timed);
  screen reader   Orca's log has the window's name, and a marker after Tab.

  matrix.py --image DIR --checker PATH --places PATH --out DIR
            [--only DM-SESSION,...] [--accel auto|tcg|kvm] [--parallel N]
            [--skip CHECK,...]

Prints a line for each check and the closing count; the logs of a failed
combination are left in its folder under --out."""

import argparse
import concurrent.futures
import os
import re
import subprocess
import sys
import time

from machine import Machine, MachineError, kvm_runs_a_machine
from screen import Picture, fills_screen, mask_difference, read_mask, red_mask

COMBINATIONS = ["lightdm-x11", "lightdm-wayland", "gdm-x11", "gdm-wayland"]
BOOT_TIMEOUT = 300
# A console SIGKILLed is drawn again within 2 s on a real machine (and under
# KVM). Under software emulation the console's own start takes about 3.5 s
# of the machine's slowed time (3.1 to 6.2 s seen from the kill to the new
# console drawn), so there the bound is wider; the figure is printed either
# way.
BACK_WITHIN = {"kvm": 2.0, "tcg": 10.0}
USER = "cctv"
ORCA_LOG = "/var/log/strevona-vm/orca.log"
# The VideoWall display showing 12, as the console draws it (from a
# screenshot of the machine), and how far a screen may differ from it.
VIDEOWALL_12 = os.path.join(os.path.dirname(os.path.abspath(__file__)), "videowall-12.txt")
MASK_TOLERANCE = 0.1


class CheckFailed(Exception):
    pass


class Combination:
    def __init__(self, name, machine, checker, places, accel):
        self.name = name
        self.dm, self.session = name.split("-")
        self.machine = machine
        self.checker = checker
        self.places = places
        self.back_within = BACK_WITHIN[accel]
        self.size = None
        self.fresh_videowall = None
        self.shots = 0

    # --- what the screen shows
    def shoot(self):
        self.shots += 1
        path = os.path.join(self.machine.folder, "screen.ppm")
        self.machine.screenshot(path)
        return path

    def keep(self, path, name):
        os.replace(path, os.path.join(self.machine.folder, name + ".ppm"))

    def display(self, picture, name):
        left, top, width, height = self.places[name]
        return picture.crop(left, top, width, height)

    def console_drawn(self, fresh):
        """Whether the screen shows the console filling it; with fresh, one
        just started, whose VideoWall display shows what it showed at power
        on (a stale picture of the one before shows 12 there)."""
        path = self.shoot()
        filled, _ = fills_screen(self.checker, path, *self.size)
        if not filled:
            return None
        picture = Picture(path)
        if fresh and self.display(picture, "Memo3") != self.fresh_videowall:
            return None
        return path

    def consoles(self):
        return self.machine.output("pgrep -x strevona || true").split()

    def wait_console(self, timeout, old_pids=None, fresh=True):
        """Waits for a console (not one of old_pids) drawn on the whole
        screen; returns the seconds it took and the screenshot."""
        start = time.monotonic()
        while time.monotonic() - start < timeout:
            if old_pids is None or set(self.consoles()) - set(old_pids):
                path = self.console_drawn(fresh)
                if path:
                    return time.monotonic() - start, path
            time.sleep(0.1)
        raise CheckFailed(f"no console drawn on the whole screen within {timeout} s")

    # --- the checks, in order
    def power_on(self):
        self.size = None
        deadline = time.monotonic() + BOOT_TIMEOUT
        while self.size is None:
            if time.monotonic() > deadline:
                raise CheckFailed("the screen never came up")
            try:
                self.size = self.machine.screen_size()
            except MachineError:
                time.sleep(0.5)
        while time.monotonic() < deadline:
            path = self.shoot()
            width, height = Picture(path).width, Picture(path).height
            self.size = (width, height)
            filled, report = fills_screen(self.checker, path, width, height)
            if filled:
                seconds = self.machine.since_start()
                self.fresh_videowall = self.display(Picture(path), "Memo3")
                self.keep(path, "power-on")
                return f"the console filled the {width} x {height} screen {seconds:.1f} s after the machine started"
            time.sleep(0.5)
        self.keep(path, "power-on")
        raise CheckFailed(f"no console on the screen within {BOOT_TIMEOUT} s of power-on: {report}")

    def routing(self):
        before = Picture(self.shoot())
        left, top, width, height = self.places["Image12"]
        x, y = left + width // 2, top + height // 2
        self.machine.click(x, y, "right", self.size)
        menu = self.wait_menu(before, x, y)
        mleft, mtop, mright, mbottom = menu
        # Four items of equal height: "Monitor plasma", "Acquisizione", "VideoWall", "Aux".
        item_y = mtop + (mbottom - mtop) * 5 // 8
        self.machine.click((mleft + mright) // 2, item_y, "left", self.size)
        expected = read_mask(VIDEOWALL_12)
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            path = self.shoot()
            after = Picture(path)
            difference = mask_difference(red_mask(after, *self.places["Memo3"]), expected)
            if difference <= MASK_TOLERANCE:
                break
            time.sleep(0.2)
        self.keep(path, "videowall-12")
        if difference > MASK_TOLERANCE:
            raise CheckFailed(f"the VideoWall display does not show 12: {difference:.0%} of its pixels differ")
        for other in ("Memo1", "Memo2", "Memo4"):
            if self.display(after, other) != self.display(before, other):
                raise CheckFailed(f"the display {other} changed too")
        return f"12 on the VideoWall display ({difference:.1%} of its pixels differ), the other displays as they were"

    def wait_menu(self, before, x, y):
        """The box of the menu that opened at (x, y), from what changed on
        the screen below and right of the pointer."""
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            now = Picture(self.shoot())
            box = changed_box(before, now, x, y)
            if box and box[3] - box[1] > 40 and box[2] - box[0] > 40:
                time.sleep(0.5)  # let it finish drawing
                now = Picture(self.shoot())
                return changed_box(before, now, x, y)
            time.sleep(0.2)
        raise CheckFailed("no menu opened at marker 12")

    def console_killed(self):
        old = self.consoles()
        if not old:
            raise CheckFailed("no console runs")
        # With 12 still on the VideoWall display (routing passed), the screen
        # alone tells the new console from the old one's last picture, and
        # asking the machine for its processes would only slow the watch.
        shown = Picture(self.shoot())
        stale = self.display(shown, "Memo3") != self.fresh_videowall
        start = time.monotonic()
        self.machine.run(f"kill -KILL {' '.join(old)}")
        self.wait_console(10, None if stale else old)
        seconds = time.monotonic() - start
        figure = f"{seconds:.2f} s after SIGKILL (bound {self.back_within:.0f} s)"
        if seconds >= self.back_within:
            raise CheckFailed(f"the console took {figure} to come back, drawn")
        return f"back, drawn, {figure}"

    def display_server(self):
        if self.session == "wayland":
            return "cage", "pgrep -x cage"
        return "the X server", f"pgrep -x Xorg"

    def server_killed(self):
        name, find = self.display_server()
        pids = self.machine.output(find + " || true").split()
        if not pids:
            raise CheckFailed(f"{name} does not run")
        old = self.consoles()
        start = time.monotonic()
        self.machine.run(f"kill -KILL {' '.join(pids)}")
        self.wait_console(120, old)
        seconds = time.monotonic() - start
        return f"{name} SIGKILLed: logged in again, console back after {seconds:.1f} s"

    def stopped(self):
        self.machine.run("systemctl stop display-manager", 120)
        time.sleep(10)
        left = self.machine.output("pgrep -a -x 'strevona|cage|Xorg|Xwayland' || true").strip()
        if left:
            raise CheckFailed(f"still running 10 s after the display manager stopped: {left}")
        path = self.shoot()
        filled, _ = fills_screen(self.checker, path, *self.size)
        self.keep(path, "stopped")
        if filled:
            raise CheckFailed("the console is still on the screen")
        return "nothing runs and no console is on the screen 10 s after systemctl stop display-manager"

    def started(self):
        self.machine.run(f"mkdir -p /etc/dconf/profile && printf 'user-db:user\\nsystem-db:local\\n' >/etc/dconf/profile/user && rm -f {ORCA_LOG}")
        start = time.monotonic()
        self.machine.run("systemctl start display-manager", 120)
        self.wait_console(180)
        return f"back {time.monotonic() - start:.1f} s after systemctl start display-manager (screen reader switched on)"

    def orca_said(self, text, timeout):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            said = self.machine.output(f"grep \"SPEECH OUTPUT: '\" {ORCA_LOG} 2>/dev/null | sed 's/{{.*//' || true")
            found = [line for line in said.splitlines() if re.search(text, line)]
            if found:
                return found[0].strip()
            time.sleep(1)
        return None

    def orca_settles(self):
        last = -1
        for _ in range(20):
            size = self.machine.output(f"stat -c %s {ORCA_LOG} 2>/dev/null || echo 0").strip()
            if size == last:
                return
            last = size
            time.sleep(1)

    def restart_orca(self):
        """Ends Orca, which its supervisor starts again. Orca 43 now and then
        hangs as it starts and ends itself; it is then started again, so
        this waits for the one that says it is on."""
        self.machine.run(f"mv {ORCA_LOG} {ORCA_LOG}.before; for s in $(pgrep -f 'kiosk-supervise [^ ]*kiosk-orca'); do pkill -KILL -P $s; done")
        if not self.orca_said("Screen reader on", 180):
            raise CheckFailed("Orca did not start again")
        self.orca_settles()

    def screen_reader(self):
        if not self.orca_said("Screen reader on", 180):
            raise CheckFailed("Orca did not start")
        self.orca_settles()
        # A console started while Orca runs makes its window the active one.
        old = self.consoles()
        self.machine.run(f"kill -KILL {' '.join(old)}")
        self.wait_console(10, old)
        name = self.orca_said("SPEECH OUTPUT: 'Strevona", 60)
        if not name:
            raise CheckFailed("Orca did not say the window's name")
        # Tab heard by an Orca started with the console running (Orca 48
        # may take a restarted console's objects for gone).
        self.restart_orca()
        # Under software emulation Orca may still be busy with the window
        # when the first Tab comes; a second Tab reaches the next marker.
        for presses in (1, 2):
            self.machine.key("tab")
            marker = self.orca_said(r"SPEECH OUTPUT: '[0-9]+ ", 30)
            if marker:
                break
        if not marker:
            raise CheckFailed(f"Orca said the window's name ({name}) but no marker after Tab, twice")
        return f"Orca: {name}; after Tab ({presses} pressed): {marker}"

    def logs(self):
        """The machine's logs of the session, into the combination's folder."""
        try:
            text = self.machine.output(
                "journalctl -b --no-pager -o short-monotonic | grep -v qemu-ga | tail -400; "
                f"echo '--- ~{USER}/.xsession-errors'; tail -60 ~{USER}/.xsession-errors 2>/dev/null; "
                "echo '--- lightdm.log'; tail -60 /var/log/lightdm/lightdm.log 2>/dev/null", 60)
        except MachineError as error:
            text = f"no logs: {error}"
        with open(os.path.join(self.machine.folder, "journal.log"), "w") as file:
            file.write(text)


def changed_box(before, now, x, y, reach=(400, 300)):
    """The smallest box around the pixels that differ between two pictures,
    looking from (x, y) right and down."""
    xs, ys = [], []
    for row in range(y, min(y + reach[1], now.height), 2):
        for column in range(x, min(x + reach[0], now.width), 2):
            if before.pixel(column, row) != now.pixel(column, row):
                xs.append(column)
                ys.append(row)
    if not xs:
        return None
    return min(xs), min(ys), max(xs), max(ys)


CHECKS = [
    ("power on", Combination.power_on),
    ("routing", Combination.routing),
    ("console killed", Combination.console_killed),
    ("server killed", Combination.server_killed),
    ("stopped", Combination.stopped),
    ("started", Combination.started),
    ("screen reader", Combination.screen_reader),
]
# Without a console on the screen the later checks say nothing.
ESSENTIAL = {"power on", "started"}


def read_places(program):
    places = {}
    for line in subprocess.run([program, "Image12", "Memo1", "Memo2", "Memo3", "Memo4"],
                               capture_output=True, text=True, check=True).stdout.splitlines():
        name, *numbers = line.split()
        places[name] = tuple(int(n) for n in numbers)
    return places


def run_combination(name, arguments, places, accel):
    """Boots one combination and runs its checks: (passed, failed)."""
    dm, session = name.split("-")
    folder = os.path.join(arguments.out, name)
    machine = Machine(arguments.image, folder,
                      f"strevona.dm={dm} strevona.session={session} strevona.reader=off", accel)
    combination = Combination(name, machine, arguments.checker, places, accel)
    passed = failed = 0
    try:
        for check, run in CHECKS:
            if check in arguments.skip.split(","):
                continue
            try:
                figure = run(combination)
                print(f"PASS {name}: {check}: {figure}", flush=True)
                passed += 1
            except (CheckFailed, MachineError) as error:
                print(f"FAIL {name}: {check}: {error}", flush=True)
                failed += 1
                if check in ESSENTIAL:
                    break
        if failed:
            combination.logs()
            print(f"     {name}: logs and screens in {folder}", flush=True)
    finally:
        machine.stop()
    return passed, failed


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--image", required=True)
    parser.add_argument("--checker", required=True)
    parser.add_argument("--places", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--only", default=",".join(COMBINATIONS))
    parser.add_argument("--accel", default="auto", choices=["auto", "tcg", "kvm"])
    parser.add_argument("--parallel", type=int, default=1, help="machines at once (2 cores each)")
    parser.add_argument("--skip", default="", help="checks left out, by name, comma-separated")
    arguments = parser.parse_args()
    places = read_places(arguments.places)
    accel = arguments.accel
    if accel == "auto":
        accel = "kvm" if kvm_runs_a_machine(arguments.image, arguments.out) else "tcg"
    print(f"vm: {accel} ({'KVM runs a machine here' if accel == 'kvm' else 'software emulation'})", flush=True)
    names = arguments.only.split(",")
    with concurrent.futures.ThreadPoolExecutor(max_workers=arguments.parallel) as pool:
        results = list(pool.map(lambda name: run_combination(name, arguments, places, accel), names))
    passed = sum(result[0] for result in results)
    failed = sum(result[1] for result in results)
    print(f"{passed} passed, {failed} failed")
    return 0 if failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
