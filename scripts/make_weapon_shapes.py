#!/usr/bin/env python3
"""Draws the weapon shapes' pictures: assets/Weapons/<id>/<art>Shape.png.

Each picture covers the whole ring grid (7 x 7 map units, the hero at its centre) and shows the
cells the weapon hits, pointing up before the shape turns: a pale fill over the bands of
progression/WeaponContent.cpp's table, which this script reads, with a bright outline.
Run it again after changing that table.
"""
import math
import os
import re
import struct
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SIZE = 512            # pixels across
EXTENT = 7.0          # map units across (the renderer's size of the shape image)
CENTER_RADIUS = 0.8
LAYER_WIDTH = 0.45
COLUMN_ANGLE = 15.0
EDGE = 0.045          # outline width in map units
SAMPLES = 3           # per pixel and axis
FILL = (255, 232, 140, 120)
OUTLINE = (255, 250, 225, 235)


def bands():
    source = open(os.path.join(ROOT, "progression", "WeaponContent.cpp")).read()
    row = re.compile(r'\{"(weapon\d+)", "(\w+)", Throw::\w+, \w+, (\d), \{\{(.*)\}\}\},')
    band = re.compile(r"\{(-?\d+), (\d+), (\d+), (\d+)\}")
    for m in row.finditer(source):
        parts = [tuple(int(v) for v in b.groups()) for b in band.finditer(m.group(4))]
        yield m.group(1), m.group(2), parts[: int(m.group(3))]


def inner(layer):
    return CENTER_RADIUS + LAYER_WIDTH * layer


def coverage(x, y, parts):
    """0 outside, 1 in the fill, 2 on the outline."""
    r = math.hypot(x, y)
    angle = math.degrees(math.atan2(x, y))  # from +y towards +x
    best = 0
    for center, columns, first, last in parts:
        half = COLUMN_ANGLE * columns / 2
        d = (angle - center + 180) % 360 - 180
        r0, r1 = inner(first), inner(last + 1)
        if r < r0 or r > r1 or abs(d) > half:
            continue
        side = r * math.sin(math.radians(half - abs(d)))
        edge = min(r - r0, r1 - r, side)
        best = max(best, 2 if edge < EDGE else 1)
    return best


def picture(parts):
    rows = []
    step = EXTENT / SIZE
    for py in range(SIZE):
        row = bytearray([0])
        for px in range(SIZE):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = -EXTENT / 2 + (px + (sx + 0.5) / SAMPLES) * step
                    y = EXTENT / 2 - (py + (sy + 0.5) / SAMPLES) * step
                    c = coverage(x, y, parts)
                    if c:
                        colour = OUTLINE if c == 2 else FILL
                        a = colour[3] / 255
                        for i in range(3):
                            acc[i] += colour[i] * a
                        acc[3] += a
            n = SAMPLES * SAMPLES
            alpha = acc[3] / n
            if alpha > 0:
                rgb = [min(255, round(acc[i] / acc[3])) for i in range(3)]
            else:
                rgb = [0, 0, 0]
            row += bytes(rgb + [round(alpha * 255)])
        rows.append(bytes(row))
    return b"".join(rows)


def png(path, pixels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
    data += chunk(b"IDAT", zlib.compress(pixels, 9)) + chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def main():
    for weapon_id, art, parts in bands():
        path = os.path.join(ROOT, "assets", "Weapons", weapon_id, art + "Shape.png")
        png(path, picture(parts))
        print(path)


if __name__ == "__main__":
    main()
