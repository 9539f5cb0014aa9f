"""Moves the pointer over the console with Orca's mouse review on, and reads
what Orca would speak from its debug log (no speech synthesizer needed).

    run-atspi-client --wm=openbox orca_mouse_review.py path/to/strevona

Orca runs with settings of this test's own (mouse review on, under an
XDG_DATA_HOME of its own). The pointer moves through the X server (xdotool)
to the middle of a sample of controls: markers of each kind (fixed, pan/tilt,
grey), marker 39 where it lies over 38, marker 25 where it lies over its own
label, a display under its heading, Reset and a legend icon. Over each,
Orca's log must name the control as the object under the pointer, and then
speak it: its name, role and, for a display, the number it shows.
"""

import json
import os
import pty
import re
import subprocess
import sys
import tempfile
import time

import pyatspi

from console_session import find_object, pump, running_console

ORCA_WAIT = 120.0  # seconds another test's Orca may keep this one from starting
ORCA_START = 30.0  # seconds Orca may take to tell the window once started
ORCA_END = 20.0  # seconds Orca may take to end
REVIEW_WAIT = 10.0  # seconds Orca may take to find and speak a control
REVIEW_READY = 60.0  # seconds Orca may take, once started, to follow the pointer
POINTER_HEARD = 15.0  # seconds Orca may take, once started, to hear the pointer move at all
PAUSE = 1.0  # seconds the pointer rests after Orca spoke


def settings(folder):
    """Orca's settings: mouse review on, nothing asked at the first start."""
    orca = os.path.join(folder, "orca")
    os.makedirs(orca)
    general = {"enableMouseReview": True, "enableSpeech": True, "firstStart": False}
    profile = dict(general, profile=["Default", "default"])
    with open(os.path.join(orca, "user-settings.conf"), "w", encoding="utf-8") as file:
        json.dump({"general": general, "profiles": {"default": profile}, "keybindings": {},
                   "pronunciations": {}}, file)
    return orca


def middle(accessible, inside=None):
    box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    left, top, right, bottom = box.x, box.y, box.x + box.width, box.y + box.height
    if inside is not None:
        other = inside.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        left, top = max(left, other.x), max(top, other.y)
        right, bottom = min(right, other.x + other.width), min(bottom, other.y + other.height)
    return (left + right) // 2, (top + bottom) // 2


class OrcaLog:
    """Orca's debug log as Orca writes it. Written to a file, it reaches the
    disk in blocks and loses its last one when Orca is killed; written to a
    terminal, Python writes it line by line. So Orca writes it to a
    pseudo-terminal, read here as it comes (and kept in `path`)."""

    def __init__(self, path):
        self.master, self.terminal = pty.openpty()
        os.set_blocking(self.master, False)
        self.path = path
        self.unseen = []  # lines read but not yet looked at
        self.partial = ""

    def name(self):
        return os.ttyname(self.terminal)

    def read(self):
        """What Orca wrote since, in whole lines."""
        chunks = []
        while True:
            try:
                chunk = os.read(self.master, 65536)
            except (BlockingIOError, OSError):
                break
            if not chunk:
                break
            chunks.append(chunk)
        text = self.partial + b"".join(chunks).decode("utf-8", errors="replace").replace("\r", "")
        *whole, self.partial = text.split("\n")
        with open(self.path, "a", encoding="utf-8") as file:
            file.writelines(line + "\n" for line in whole)
        return whole

    def wait_for(self, pattern, seconds):
        """The first new line matching pattern within `seconds`, or None (with
        no pattern, after `seconds`); the bus is pumped meanwhile, since Orca
        asks this client too."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            self.unseen += self.read()
            while self.unseen:
                line = self.unseen.pop(0)
                if pattern and re.search(pattern, line):
                    return line
            pump()
            time.sleep(0.05)
        return None


def start_orca(log, environment):
    """Orca, once it has told the window. Orca refuses to start while
    another Orca of the same user runs anywhere on the machine, whatever its
    session: this waits for that one to end rather than end it (--replace
    would). An Orca that does not get as far as the window is started again."""
    deadline = time.monotonic() + ORCA_WAIT
    while time.monotonic() < deadline:
        orca = subprocess.Popen(["orca", "--debug-file", log.name()], env=environment,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        while orca.poll() is None and time.monotonic() < deadline:
            if log.wait_for(r"SPEECH OUTPUT: 'Strevona", ORCA_START):
                return orca
            print("Orca did not tell the window in time: starting it again")
            end_orca(orca, log)
        time.sleep(2.0)
    sys.exit(f"FAIL: Orca did not start within {ORCA_WAIT:.0f} s")


def wait_for_review(log, x, y):
    """Moves the pointer to x, y and away again until Orca's log says what
    it found there; returns how long that took, None when Orca never found
    anything, or "deaf" when it heard no pointer move at all. Orca 48 finds
    windows under the pointer through its own list of the screen's windows,
    which fills only some time after it has told the window, longer on a
    loaded machine; until then each move logs "Window at ... is None" and
    nothing is found. An Orca that hears no move at all (no "Window at"
    line, ever) gets no pointer events from the session's AT-SPI registry,
    which polls the pointer on the X server only when it was started with
    the display: that is the session's fault, told apart from a console
    that answers wrongly."""
    started = time.monotonic()
    heard_move = False
    while time.monotonic() < started + REVIEW_READY:
        subprocess.run(["xdotool", "mousemove", str(x), str(y)], check=True)
        line = log.wait_for(r"MOUSE REVIEW: (Object |Window at )", 2.0)
        heard_move = heard_move or line is not None
        if line and "Window at " in line:
            line = log.wait_for(r"MOUSE REVIEW: Object ", 2.0)
        if line and "MOUSE REVIEW: Object " in line:
            # Whatever Orca says about it is said before the samples begin.
            log.wait_for(None, PAUSE)
            subprocess.run(["xdotool", "mousemove", "5", "5"], check=True)
            log.wait_for(None, PAUSE)
            return time.monotonic() - started
        if not heard_move and time.monotonic() > started + POINTER_HEARD:
            return "deaf"
        subprocess.run(["xdotool", "mousemove", "5", "5"], check=True)
        log.wait_for(None, 0.5)
    return None


def review_lines(log, most=15):
    """The last of Orca's mouse review lines, to say why it found nothing."""
    log.read()
    with open(log.path, encoding="utf-8") as file:
        lines = [line.rstrip("\n") for line in file if "MOUSE REVIEW" in line]
    return lines[-most:]


def end_orca(orca, log):
    """Ends Orca; it asks this client on the way out, which must go on
    answering meanwhile."""
    if orca.poll() is None:
        orca.terminate()
    deadline = time.monotonic() + ORCA_END
    while orca.poll() is None and time.monotonic() < deadline:
        log.read()
        pump()
        time.sleep(0.05)
    if orca.poll() is None:
        orca.kill()
        orca.wait()


# The object Orca 43 finds under the pointer, "Object at (148, 346) is [push
# button | 12 Telecamera fissa]" with the point on the screen, and Orca 48's,
# "Object in [frame: 'Strevona'] at (148, 327) is [button: '12 Telecamera
# fissa']" with the point in the window.
OBJECT_FOUND = re.compile(r"MOUSE REVIEW: Object (?:in \[.*?\] )?at \(\d+, \d+\) is "
                          r"\[(?:[^|\]]* \| (?P<name>.*)|[^:\]]*(?:: '(?P<quoted>.*)')?)\]$")


def found_name(line):
    match = OBJECT_FOUND.search(line)
    if not match:
        return None
    return match.group("name") if match.group("name") is not None else match.group("quoted") or ""


def review(log, x, y, found, spoken):
    """Moves the pointer to x, y; returns Orca's lines for it, or a failure."""
    subprocess.run(["xdotool", "mousemove", str(x), str(y)], check=True)
    line = log.wait_for(r"MOUSE REVIEW: Object ", REVIEW_WAIT)
    if line is None:
        return None, f"at {x},{y} Orca's mouse review found nothing within {REVIEW_WAIT:.0f} s"
    if found_name(line) != found:
        return None, f"at {x},{y} Orca found {line!r}, not {found!r}"
    heard = [line[line.index("MOUSE REVIEW"):]]
    # What Orca speaks over a control, each piece a line of its own, in order.
    for piece in spoken:
        pattern = re.escape(piece).replace(re.escape("{button}"), "(?:push )?button")
        speech = log.wait_for(r"SPEECH OUTPUT: '" + pattern, REVIEW_WAIT)
        if speech is None:
            return None, f"over {found!r} Orca did not speak {piece!r} within {REVIEW_WAIT:.0f} s"
        heard.append("    " + speech[speech.index("SPEECH OUTPUT"):])
    # Orca speaks once the pointer rests; the next move comes after that.
    log.wait_for(None, PAUSE)
    return heard, None


def main():
    folder = tempfile.mkdtemp(prefix="strevona-orca-")
    settings(os.path.join(folder, "data"))
    log = OrcaLog(os.path.join(folder, "orca-debug.log"))
    environment = dict(os.environ, XDG_DATA_HOME=os.path.join(folder, "data"),
                       XDG_CONFIG_HOME=os.path.join(folder, "config"), HOME=folder)
    failures = []
    with running_console(sys.argv[1]) as application:
        frame = application.getChildAtIndex(0)

        def control(role, name):
            found = find_object(frame, role, name)
            if found is None:
                sys.exit(f"FAIL: no {name!r} on the bus")
            return found

        button = pyatspi.ROLE_PUSH_BUTTON
        # The client area's corner on the screen, where the layout's places start.
        origin = frame.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        # (where the pointer goes, the name of the object Orca must find
        # there, what it must speak: each piece a line, in order; Orca 43
        # says "push button" where Orca 48 says "button")
        samples = [
            (middle(control(button, "12 Telecamera fissa")), "12 Telecamera fissa",
             ["12 Telecamera fissa {button}"]),
            (middle(control(button, "30 Telecamera + Brandeggio")), "30 Telecamera + Brandeggio",
             ["30 Telecamera + Brandeggio {button}"]),
            (middle(control(button, "1 Telecamera fissa")), "1 Telecamera fissa", ["1 Telecamera fissa {button}"]),
            (middle(control(button, "38")), "38", ["38 {button} grayed"]),
            (middle(control(button, "39"), inside=control(button, "38")), "39", ["39 {button} grayed"]),
            # where marker 25 (761,237 28x26) covers its label (784,252 12x14)
            ((origin.x + 786, origin.y + 257), "25 Telecamera + Brandeggio",
             ["25 Telecamera + Brandeggio {button}"]),
            (middle(control(pyatspi.ROLE_TEXT, "Monitor plasma")), "Monitor plasma",
             ["Monitor plasma read only text", "0."]),
            (middle(control(button, "Reset")), "Reset", ["Reset {button}"]),
            (middle(control(button, "Telecamera fissa")), "Telecamera fissa", ["Telecamera fissa {button}"]),
        ]
        # Start where no sample lies, so that the first move is a move.
        subprocess.run(["xdotool", "mousemove", "5", "5"], check=True)
        orca = start_orca(log, environment)
        try:
            # A marker no sample names, so that the first sample is news to Orca.
            warm_up = middle(control(button, "13 Telecamera fissa"))
            took = wait_for_review(log, *warm_up)
            if took == "deaf":
                failures.append(f"Orca heard no pointer move within {POINTER_HEARD:.0f} s of its start (no"
                                " 'MOUSE REVIEW: Window at' line): the AT-SPI registry sends no pointer"
                                " events (was it started without DISPLAY?)")
                samples = []
            elif took is None:
                failures.append(f"Orca's mouse review found nothing within {REVIEW_READY:.0f} s of its start")
                samples = []
            else:
                print(f"Orca's mouse review followed the pointer {took:.1f} s after Orca told the window")
            for (x, y), found, spoken in samples:
                heard, failure = review(log, x, y, found, spoken)
                if failure:
                    failures.append(failure)
                else:
                    print("\n".join(heard))
        finally:
            end_orca(orca, log)
    if failures:
        print("Orca's last mouse review lines:\n  " + "\n  ".join(review_lines(log)))
        sys.exit("FAIL: " + "; ".join(failures) + f" (Orca's log: {log.path})")
    print("PASS")


if __name__ == "__main__":
    main()
