"""What a screenshot of the kiosk shows: the console filling the screen (the
project's console_screenshot_check decides) and the digits in its displays,
read from their pixels."""

import subprocess


class Picture:
    """A binary PPM (P6), as QEMU's screendump writes it."""

    def __init__(self, path):
        with open(path, "rb") as file:
            data = file.read()
        fields, position = [], 0
        while len(fields) < 4:
            while data[position:position + 1].isspace():
                position += 1
            end = position
            while not data[end:end + 1].isspace():
                end += 1
            fields.append(data[position:end])
            position = end
        if fields[0] != b"P6" or fields[3] != b"255":
            raise ValueError(f"{path} is not an 8-bit binary PPM")
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = data[position + 1:]

    def pixel(self, x, y):
        at = 3 * (y * self.width + x)
        return self.pixels[at], self.pixels[at + 1], self.pixels[at + 2]

    def crop(self, left, top, width, height):
        return bytes(b for y in range(top, top + height)
                     for b in self.pixels[3 * (y * self.width + left):3 * (y * self.width + left + width)])


def is_red(rgb):
    r, g, b = rgb
    return r > 150 and g < 90 and b < 90


def red_mask(picture, left, top, width, height):
    """A display's red pixels, cut to the box around them: rows of '#' (red)
    and '.' (not), as the committed masks are written."""
    rows = ["".join("#" if is_red(picture.pixel(x, y)) else "." for x in range(left, left + width))
            for y in range(top, top + height)]
    return trimmed(rows)


def trimmed(rows):
    rows = [row for row in rows if "#" in row] or [""]
    columns = [i for i in range(max(map(len, rows))) if any(i < len(row) and row[i] == "#" for row in rows)]
    if not columns:
        return []
    return [row[columns[0]:columns[-1] + 1] for row in rows]


def read_mask(path):
    with open(path) as file:
        return trimmed(file.read().split())


def mask_difference(shown, expected):
    """How many pixels differ between two masks laid over each other at
    their top-left corners, as a share of the expected mask's red pixels:
    the same digits drawn by another release's font rasteriser differ by a
    few pixels at their edges, other digits by far more."""
    height = max(len(shown), len(expected))
    width = max([len(row) for row in shown + expected] or [0])
    pad = lambda rows: [row.ljust(width, ".") for row in rows] + ["." * width] * (height - len(rows))
    differing = sum(a != b for row_a, row_b in zip(pad(shown), pad(expected)) for a, b in zip(row_a, row_b))
    red = sum(row.count("#") for row in expected)
    return differing / max(red, 1)


def fills_screen(checker, path, width, height):
    """Whether the console's window is the whole screen, drawn; and the
    checker's report."""
    result = subprocess.run([checker, f"--client-area=0,0,{width}x{height}", path],
                            capture_output=True, text=True)
    return result.returncode == 0, (result.stdout + result.stderr).strip()
