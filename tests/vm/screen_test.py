#!/usr/bin/env python3
"""How the machine matrix reads a display from a screenshot: a small PPM
made here with the digits of the committed VideoWall mask drawn in red at
chosen places, read back and compared as the routing check does."""

import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from screen import Picture, mask_difference, read_mask, red_mask  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
TWELVE = read_mask(os.path.join(HERE, "videowall-12.txt"))
DISPLAY = (10, 5, 65, 57)  # left, top, width, height of the display in the picture


def picture_with(mask, at_x, at_y, changed=0):
    """A 90 x 70 black picture with the mask drawn in red at (at_x, at_y),
    with its first `changed` red pixels left black."""
    width, height = 90, 70
    pixels = bytearray(width * height * 3)
    left_out = changed
    for y, row in enumerate(mask):
        for x, cell in enumerate(row):
            if cell == "#":
                if left_out:
                    left_out -= 1
                    continue
                at = 3 * ((at_y + y) * width + at_x + x)
                pixels[at:at + 3] = bytes((230, 20, 20))
    handle, path = tempfile.mkstemp(suffix=".ppm")
    with os.fdopen(handle, "wb") as file:
        file.write(b"P6\n%d %d\n255\n" % (width, height) + bytes(pixels))
    picture = Picture(path)
    os.remove(path)
    return picture


def main():
    red = sum(row.count("#") for row in TWELVE)
    one = [row[:len(row) // 2] for row in TWELVE]  # the mask's left digit alone
    cases = [
        # name, picture, lowest and highest difference allowed
        ("12 where it was shot", picture_with(TWELVE, 21, 17), 0.0, 0.0),
        ("12 drawn 3 pixels further right and up", picture_with(TWELVE, 24, 14), 0.0, 0.0),
        ("12 with a few pixels of its edge otherwise", picture_with(TWELVE, 21, 17, changed=red // 50), 0.0, 0.05),
        ("an empty display", picture_with([], 0, 0), 0.99, 1.0),
        ("the left digit alone", picture_with(one, 21, 17), 0.3, 10.0),
    ]
    failures = 0
    for name, picture, lowest, highest in cases:
        difference = mask_difference(red_mask(picture, *DISPLAY), TWELVE)
        ok = lowest <= difference <= highest
        print(f"{'ok  ' if ok else 'FAIL'} {name}: {difference:.3f} (allowed {lowest} to {highest})")
        failures += not ok
    print(f"{len(cases) - failures} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
