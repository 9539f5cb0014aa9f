"""Asks every text object for the extents of ranges that reach past both ends.

    run-atspi-client range_extents.py path/to/strevona

Qt's bridge unites the rectangles of every offset from start to end, without
bounding the range by the text: a client's (0, 2147483647) kept the console
busy for ever. Each range must be answered within 100 ms, and answered as the
same range cut to the text would be. A call that times out is asked once more
before it counts, so that a busy machine is told apart from a console that is
stuck in the first call and answers nothing.
"""

import sys

import pyatspi
from gi.repository import GLib

from console_session import running_console, walk

REPLY_TIMEOUT_MS = 100
INT_MIN = -(2**31)
INT_MAX = 2**31 - 1
RANGES = ((0, INT_MAX), (INT_MIN, -1000), (-1, INT_MAX))


class Unanswered(Exception):
    pass


def ask(call):
    for _ in range(2):
        try:
            return call()
        except GLib.GError as error:
            if "timed out" not in str(error).lower() and "timeout" not in str(error).lower():
                raise
    raise Unanswered()


def cut_to(start, end, length):
    return max(0, min(start, length)), max(0, min(end, length))


def main():
    failures = []
    asked = 0
    with running_console(sys.argv[1]) as console:
        texts = [a for a, _ in walk(console) if "Text" in pyatspi.utils.listInterfaces(a)]
        # Readers meet the objects first with the plain timeout; only the ranges get 100 ms.
        pyatspi.setTimeout(REPLY_TIMEOUT_MS, REPLY_TIMEOUT_MS)
        for accessible in texts:
            text = accessible.queryText()
            length = text.characterCount
            for start, end in RANGES:
                what = f"getRangeExtents({start}, {end}) on {accessible.name!r} ({length} characters)"
                asked += 1
                try:
                    extents = ask(lambda: text.getRangeExtents(start, end, pyatspi.DESKTOP_COORDS))
                except Unanswered:
                    failures.append(f"no answer within {REPLY_TIMEOUT_MS} ms, twice: {what}")
                    break
                expected = ask(lambda: text.getRangeExtents(*cut_to(start, end, length), pyatspi.DESKTOP_COORDS))
                if tuple(extents) != tuple(expected):
                    failures.append(f"{what} gave {tuple(extents)}, the range cut to the text {tuple(expected)}")
            if failures:
                break
    if not texts:
        failures.append("no text objects found")
    if failures:
        print("\n".join(f"FAIL: {failure}" for failure in failures))
        sys.exit(1)
    print(f"PASS: {asked} ranges past the ends of {len(texts)} texts answered within {REPLY_TIMEOUT_MS} ms,"
          " each as the range cut to the text")


if __name__ == "__main__":
    main()
