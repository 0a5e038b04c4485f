#!/usr/bin/env python3
"""Draws the airbrush and motif stamps of the drawing program.

Each stamp is a 32 x 32 bitmap with 16 colours: a white background and the
stamp in black. The non-white pixels are what a stamp puts down, so each
stamp has an exact pixel count (checked below and by the canvas tests).
The bottom-left pixel stays white: it is the transparent colour of a stamp.

Run from anywhere: writes the .bmp files next to this script and the
resource list ../stamps.qrc.
"""

import math
import os
import random
import struct

SIZE = 32
C = 16  # centre pixel (the stamp is centred on the 2 x 2 block 15..16)


def rows_disc(widths):
    """A disc given by its row widths, centred in the square."""
    pts = set()
    top = C - len(widths) // 2
    for i, w in enumerate(widths):
        left = C - w // 2
        for x in range(left, left + w):
            pts.add((x, top + i))
    return pts


def square(n):
    top = C - n // 2
    return {(x, y) for x in range(top, top + n) for y in range(top, top + n)}


def rising(length):
    """One-pixel diagonal rising to the right through the centre."""
    start = C - length // 2
    return {(start + i, C + length // 2 - i) for i in range(length)}


def falling(length):
    start = C - length // 2
    return {(start + i, start + i) for i in range(length)}


def all_pixels():
    return [(x, y) for y in range(SIZE) for x in range(SIZE)]


def anti_diagonals(sums):
    return {(x, y) for (x, y) in all_pixels() if x + y in sums}


def diagonals(diffs):
    return {(x, y) for (x, y) in all_pixels() if x - y in diffs}


def nearest(candidates, count):
    """The `count` candidates closest to the centre (ties by row, column)."""
    ordered = sorted(candidates, key=lambda p: ((p[0] - 15.5) ** 2 + (p[1] - 15.5) ** 2, p[1], p[0]))
    assert len(ordered) >= count
    return set(ordered[:count])


def mesh(count):
    lattice = anti_diagonals(set(range(-64, 64, 8))) | diagonals(set(range(-64, 64, 8)))
    inner = [p for p in lattice if 1 <= p[0] <= 30 and 1 <= p[1] <= 30]
    return nearest(inner, count)


def spray(seed, width, height, count):
    """Random dots inside an ellipse of about width x height, denser inwards."""
    rnd = random.Random(seed)
    rx, ry = width / 2.0, height / 2.0
    inside = [
        (x, y)
        for (x, y) in all_pixels()
        if ((x - 15.5) / rx) ** 2 + ((y - 15.5) / ry) ** 2 <= 1.0
    ]
    weights = {p: 1.0 - 0.6 * math.sqrt(((p[0] - 15.5) / rx) ** 2 + ((p[1] - 15.5) / ry) ** 2) for p in inside}
    chosen = set()
    while len(chosen) < count:
        p = rnd.choice(inside)
        if p not in chosen and rnd.random() < weights[p]:
            chosen.add(p)
    return chosen


def speckle(seed, region, count):
    rnd = random.Random(seed)
    return set(rnd.sample(sorted(region), count))


INNER = [(x, y) for (x, y) in all_pixels() if 1 <= x <= 30 and 1 <= y <= 30]
LEFT = [p for p in INNER if p[0] <= 15]
RIGHT = [p for p in INNER if p[0] >= 16]

STAMPS = {
    "GOUTE_P": (rows_disc([2, 4, 4, 2]), 12),
    "GOUTE_G": (rows_disc([4, 6, 8, 8, 8, 8, 6, 4]), 52),
    "GOUTE_CAR": (square(8), 64),
    "GOUTE_LD": (rising(11), 11),
    "GOUTE_LG": (falling(11), 11),
    "GOUTE_DD": (anti_diagonals({25, 38}), 51),
    "GOUTE_DG": (diagonals({-7, 7}), 50),
    "GOUTE_MO": (mesh(90), 90),
    "AERO1": (spray(1, 9, 8, 28), 28),
    "AERO2": (spray(2, 16, 13, 96), 96),
    "AERO3": (spray(3, 22, 23, 224), 224),
    "AERO4": (speckle(4, INNER, 201), 201),
    "AERO5": (speckle(5, INNER, 373), 373),
    "AERO6": (speckle(6, INNER, 692), 692),
    "AERO9": (speckle(9, LEFT, 400) | speckle(10, RIGHT, 113), 513),
}

# The sixteen colours of a 4-bit bitmap: index 0 black, index 15 white.
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]


def write_bmp(path, pixels):
    row_bytes = SIZE // 2
    image = bytearray()
    for y in range(SIZE - 1, -1, -1):  # bottom-up
        for x in range(0, SIZE, 2):
            hi = 0 if (x, y) in pixels else 15
            lo = 0 if (x + 1, y) in pixels else 15
            image.append((hi << 4) | lo)
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in PALETTE)
    offset = 14 + 40 + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(image), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE, 1, 4, 0, row_bytes * SIZE, 2835, 2835, 16, 16)
    with open(path, "wb") as f:
        f.write(header + info + palette + bytes(image))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for name, (pixels, count) in STAMPS.items():
        assert len(pixels) == count, (name, len(pixels), count)
        assert all(0 <= x < SIZE and 0 <= y < SIZE for (x, y) in pixels), name
        assert (0, SIZE - 1) not in pixels, name
        write_bmp(os.path.join(here, name + ".bmp"), pixels)
    lines = ['<!DOCTYPE RCC><RCC version="1.0">', '<qresource prefix="/stamps">']
    lines += ['    <file alias="%s.bmp">stamps/%s.bmp</file>' % (n, n) for n in STAMPS]
    lines += ["</qresource>", "</RCC>", ""]
    with open(os.path.join(here, "..", "stamps.qrc"), "w") as f:
        f.write("\n".join(lines))


if __name__ == "__main__":
    main()
