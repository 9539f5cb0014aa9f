"""Asks the console which object lies under a point, as a reader does when it
follows the pointer, and checks every object's extents.

    run-atspi-client [--x=WxH] --wm=openbox point_queries.py path/to/strevona [scroll-steps]

With a window manager the window has a title bar, so screen and window
coordinates differ. For every control (each object below the client area)
at its centre, and at the middle of every overlap of two objects,
Component.GetAccessibleAtPoint, in screen and in window coordinates, asked of
the window and again of each object on the way down to the control, must
give the control that takes the mouse there:

- a panel's controls above the panel, the panels above the whole site;
- on the site every marker, legend icon and caption above the plan; where
  markers overlap, the one stacked higher (39 over 38, 40 over 39);
- a marker's number label, which readers meet only in the marker's name,
  answers as that marker; the plan only where nothing lies on it.

Points outside the visible part of a scrolled window are not asked. With
scroll-steps, the window is scrolled down that many wheel steps first (with
a screen too small for it). Also checks that the window is a frame named
"Strevona" and that every object's extents in window coordinates are its
screen extents moved by the window's place on the screen.
"""

import subprocess
import sys
import time

import pyatspi

from console_session import pump, running_console, walk

SCREEN = pyatspi.DESKTOP_COORDS
WINDOW = pyatspi.WINDOW_COORDS

# Where markers overlap, the marker stacked higher.
MARKERS_ABOVE = {("39", "38"), ("40", "39")}

# Number labels of the site, each read in its marker's name: its place on the
# client area, its size (6 wide for one digit, 12 for two; 14 high), and the
# marker it names. Camera 25's marker lies over its own label; camera 3's
# label over its own marker's corner.
NUMBER_LABELS = [
    ((145, 343, 12, 14), "12 Telecamera fissa"),
    ((784, 252, 12, 14), "25 Telecamera + Brandeggio"),
    ((656, 556, 6, 14), "3 Telecamera fissa"),
    ((487, 196, 12, 14), "38"),
    ((795, 362, 12, 14), "42"),
]


def extents(accessible, kind):
    box = accessible.queryComponent().getExtents(kind)
    return (box.x, box.y, box.width, box.height)


def holds(box, x, y):
    return box[0] <= x < box[0] + box[2] and box[1] <= y < box[1] + box[3]


def overlap(a, b):
    left, top = max(a[0], b[0]), max(a[1], b[1])
    right, bottom = min(a[0] + a[2], b[0] + b[2]), min(a[1] + a[3], b[1] + b[3])
    return (left, top, right - left, bottom - top) if right > left and bottom > top else None


def middle(box):
    return (box[0] + box[2] // 2, box[1] + box[3] // 2)


def label(accessible):
    return f"{accessible.getRoleName()} {accessible.name!r}"


class Window:
    """The console's objects as the bus gives them, with the layout's rule
    for which of them takes the mouse at a point."""

    def __init__(self, frame):
        self.frame = frame
        objects = list(walk(frame))
        # frame > scroll area's viewport (beside its scroll bars) > client area > site and panels
        self.viewport = next(accessible for accessible, depth in objects
                             if depth == 1 and accessible.childCount and accessible.getChildAtIndex(0).childCount)
        self.client = self.viewport.getChildAtIndex(0)
        self.screen = {accessible: extents(accessible, SCREEN) for accessible, _ in objects}
        self.parent = {}
        for accessible, _ in objects:
            for index in range(accessible.childCount):
                self.parent[accessible.getChildAtIndex(index)] = accessible
        site = [self.client.getChildAtIndex(i) for i in range(self.client.childCount)]
        self.panels = [child for child in site if child.getRole() == pyatspi.ROLE_PANEL]
        self.plan = next(child for child in site if child.getRole() == pyatspi.ROLE_IMAGE and not child.name)
        self.on_site = [child for child in site if child not in self.panels and child != self.plan]
        self.controls = [accessible for accessible, depth in objects if depth >= 3]
        self.names = {accessible.name: accessible for accessible in self.on_site}

    def expected_at(self, x, y):
        """What the layout puts on top at a screen point, or None."""
        for panel in self.panels:
            if holds(self.screen[panel], x, y):
                inside = [c for c in self.controls if self.parent.get(c) == panel and holds(self.screen[c], x, y)]
                if len(inside) > 1:
                    sys.exit(f"FAIL: controls of a panel overlap at {x},{y}: {[label(c) for c in inside]}")
                return inside[0] if inside else panel
        here = [child for child in self.on_site if holds(self.screen[child], x, y)]
        if len(here) == 2 and (here[0].name, here[1].name) in MARKERS_ABOVE:
            return here[0]
        if len(here) == 2 and (here[1].name, here[0].name) in MARKERS_ABOVE:
            return here[1]
        if len(here) > 1:
            sys.exit(f"FAIL: an overlap the layout does not know at {x},{y}: {[label(c) for c in here]}")
        if here:
            return here[0]
        return self.plan if holds(self.screen[self.plan], x, y) else None

    def visible(self, x, y):
        return holds(self.screen[self.viewport], x, y)

    def way_down(self, target):
        """The window and every object between it and target."""
        chain = []
        accessible = self.parent.get(target)
        while accessible is not None and accessible != self.frame.parent:
            chain.append(accessible)
            accessible = self.parent.get(accessible)
        return list(reversed(chain))


def ask(window, x, y, expected):
    """Asks at a screen point in both coordinate types, of the window and of
    every object on the way down; returns the wrong answers."""
    if expected is None:
        return [f"at {x},{y} the layout puts nothing, so the point tells nothing"]
    wrong = []
    origin = window.screen[window.frame]
    for asked in window.way_down(expected):
        for kind, point in ((SCREEN, (x, y)), (WINDOW, (x - origin[0], y - origin[1]))):
            found = asked.queryComponent().getAccessibleAtPoint(point[0], point[1], kind)
            if found != expected:
                kind_name = "screen" if kind == SCREEN else "window"
                wrong.append(f"at {point} ({kind_name}) asked of {label(asked)}: "
                             f"{label(found) if found else 'nothing'}, not {label(expected)}")
    return wrong


def check_extents(window):
    """Window coordinates are screen coordinates less the window's place."""
    origin = window.screen[window.frame]
    wrong = []
    for accessible, box in window.screen.items():
        moved = (box[0] - origin[0], box[1] - origin[1], box[2], box[3])
        inside = extents(accessible, WINDOW)
        if inside != moved:
            wrong.append(f"{label(accessible)}: {inside} in window coordinates, {box} on the screen")
    return wrong


def scroll(window, steps):
    x, y = middle(window.screen[window.viewport])
    subprocess.run(["xdotool", "mousemove", str(x), str(y)], check=True)
    for _ in range(steps):
        subprocess.run(["xdotool", "click", "5"], check=True)
        time.sleep(0.05)
    time.sleep(0.5)
    pump()


def main():
    steps = int(sys.argv[2]) if len(sys.argv) > 2 else 0
    failures = []
    with running_console(sys.argv[1]) as application:
        time.sleep(1.0)
        pump()
        frame = application.getChildAtIndex(0)
        if frame.getRole() != pyatspi.ROLE_FRAME or frame.name != "Strevona":
            failures.append(f"the window is {label(frame)}, not frame 'Strevona'")
        window = Window(frame)
        if steps:
            before = window.screen[window.plan]
            scroll(window, steps)
            window = Window(frame)
            if window.screen[window.plan][1] >= before[1]:
                sys.exit(f"FAIL: the window did not scroll: the plan stands at {window.screen[window.plan]}")
        failures += check_extents(window)

        counts = {}

        def count(kind, wrong):
            right, total = counts.get(kind, (0, 0))
            counts[kind] = (right + (not wrong), total + 1)
            failures.extend(wrong)

        displays = {c.name for c in window.controls if c.getRole() == pyatspi.ROLE_TEXT}
        for control in window.controls:
            x, y = middle(window.screen[control])
            if not window.visible(x, y):
                continue
            expected = window.expected_at(x, y)
            if control == window.plan:
                kind = "the plan"
            elif control.getRole() == pyatspi.ROLE_PUSH_BUTTON and control.name.startswith("Telecamera"):
                kind = "legend icons"
            elif control.getRole() == pyatspi.ROLE_PUSH_BUTTON and control.name[:1].isdigit():
                kind = "markers"
            elif control.getRole() == pyatspi.ROLE_LABEL and control.name in displays:
                kind = "headings"
            else:
                kind = control.getRoleName() + "s"
            count(kind, ask(window, x, y, expected))

        # Every two objects that overlap, but a panel and a control on it.
        for index, a in enumerate(window.controls):
            for b in window.controls[index + 1:]:
                if window.parent.get(a) == b or window.parent.get(b) == a:
                    continue
                both = overlap(window.screen[a], window.screen[b])
                if not both:
                    continue
                x, y = middle(both)
                if window.visible(x, y):
                    count("overlaps", ask(window, x, y, window.expected_at(x, y)))

        origin = window.screen[window.client]
        for (left, top, width, height), name in NUMBER_LABELS:
            x, y = origin[0] + left + width // 2, origin[1] + top + height // 2
            if window.visible(x, y):
                count("number labels", ask(window, x, y, window.names[name]))

    for kind, (right, total) in counts.items():
        print(f"{kind}: {right} of {total} right, in screen and window coordinates")
    if failures:
        print("\n".join(failures[:40]))
        sys.exit(f"FAIL: {len(failures)} wrong answers")
    print("PASS")


if __name__ == "__main__":
    main()
