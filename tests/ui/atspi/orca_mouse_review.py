"""Moves the pointer over the console with Orca's mouse review on, and reads
what Orca would speak from its debug log (no speech synthesizer needed).

    run-in-session --wm=openbox orca_mouse_review.py path/to/strevona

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
import re
import subprocess
import sys
import tempfile
import time

import pyatspi

from console_session import find_object, pump, running_console

ORCA_WAIT = 120.0  # seconds another test's Orca may keep this one from starting
ORCA_END = 60.0  # seconds Orca may take to end; killed, it loses the end of its log
PAUSE = 2.0  # seconds over each control: Orca speaks after the pointer rests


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


def start_orca(log, environment):
    """Orca, once it shows on the accessibility bus, as it does once it
    listens to events (its log reaches the disk too late to tell). Orca
    refuses to start while another Orca of the same user runs anywhere on
    the machine, whatever its session; this waits for that one to end
    rather than end it (--replace would)."""
    deadline = time.monotonic() + ORCA_WAIT
    while time.monotonic() < deadline:
        orca = subprocess.Popen(["orca", "--debug-file", log], env=environment,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        while orca.poll() is None and time.monotonic() < deadline:
            desktop = pyatspi.Registry.getDesktop(0)
            children = (desktop.getChildAtIndex(index) for index in range(desktop.childCount))
            if any(child is not None and child.name == "orca" for child in children):
                return orca
            pump()
            time.sleep(0.1)
        if orca.poll() is None:
            end_orca(orca)
            break
        time.sleep(2.0)
    sys.exit(f"FAIL: Orca did not show on the accessibility bus within {ORCA_WAIT:.0f} s")


def end_orca(orca):
    """Ends Orca, which writes the rest of its log as it ends; it asks this
    client on the way out, which must go on answering meanwhile."""
    orca.terminate()
    deadline = time.monotonic() + ORCA_END
    while orca.poll() is None and time.monotonic() < deadline:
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


def reviews(path):
    """Each object Orca's mouse review found, in order, with what Orca spoke
    after it until the next."""
    found = []
    with open(path, encoding="utf-8", errors="replace") as file:
        for line in file:
            if match := OBJECT_FOUND.search(line):
                name = match.group("name") if match.group("name") is not None else match.group("quoted") or ""
                found.append((match.group(0), name, []))
            elif (match := re.search(r"SPEECH OUTPUT: '(.*)'", line)) and found:
                found[-1][2].append(match.group(0))
    return found


def main():
    folder = tempfile.mkdtemp(prefix="strevona-orca-")
    settings(os.path.join(folder, "data"))
    log = os.path.join(folder, "orca-debug.log")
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
        bare_plan = (origin.x + 880, origin.y + 300)
        # Start where no sample lies, so that the first move is a move.
        subprocess.run(["xdotool", "mousemove", "5", "5"], check=True)
        orca = start_orca(log, environment)
        try:
            settle = time.monotonic() + PAUSE
            while time.monotonic() < settle:
                pump()
                time.sleep(0.05)
            # Then to and fro over the window: Orca's log reaches the disk in
            # blocks, and what stays in the last one is lost when it ends.
            for (x, y) in [place for place, _, _ in samples] + [bare_plan, samples[0][0], bare_plan, (5, 5)]:
                subprocess.run(["xdotool", "mousemove", str(x), str(y)], check=True)
                deadline = time.monotonic() + PAUSE
                while time.monotonic() < deadline:
                    pump()
                    time.sleep(0.05)
        finally:
            end_orca(orca)

    heard = reviews(log)
    for index, ((x, y), found, spoken) in enumerate(samples):
        review = next((r for r in heard if r[1] == found), None)
        if review is None:
            failures.append(f"at {x},{y} Orca found no [{found}]; it found {[r[1] for r in heard]}")
            continue
        print(review[0])
        # What Orca speaks over a control, each piece a line of its own, in order.
        lines = iter(review[2])
        pieces = [re.escape(piece).replace(re.escape("{button}"), "(?:push )?button") for piece in spoken]
        speech = [next((line for line in lines if re.search(f"'{piece}", line)), None) for piece in pieces]
        if None in speech:
            failures.append(f"over [{found}] Orca spoke {review[2]}, not {spoken}")
            continue
        for line in speech:
            print("    " + line)
    if failures:
        sys.exit("FAIL: " + "; ".join(failures))
    print("PASS")


if __name__ == "__main__":
    main()
