#!/usr/bin/env python3
"""Draws the ZUNO Club logo (a neon-cyan "Z" on a dark rounded square) and writes every icon
file the program is built with, next to this script:

  icon-32x32.rgba   the default window and tray icon: 32 x 32 RGBA, rows top to bottom
  default_icon.cpp  the same 4,096 bytes as read-only program data
  icon.ico          the executable's icon group: 16, 24, 32, 48, 64 (DIB) and 256 (PNG) px
  icon-128.png      for the README

Each size is drawn from the same shapes rather than scaled down, so small sizes stay sharp.
With --check nothing is written; the exit code is 1 if a committed file differs from what the
script draws now.
"""

import math
import struct
import sys
import zlib
from pathlib import Path

HERE = Path(__file__).resolve().parent

CYAN = (0x00, 0xF5, 0xFF)
TOP = (0x14, 0x14, 0x20)
BOTTOM = (0x0A, 0x0A, 0x0F)

# Shapes in a unit square, y pointing down.
MARGIN = 0.02
RADIUS = 0.20
BORDER = 0.035
X0, X1, Y0, Y1 = 0.26, 0.74, 0.24, 0.76
BAR = 0.13  # thickness of the Z's top and bottom bars
SLANT = 0.17  # horizontal width of the diagonal stroke
Z_OUTLINE = [
    (X0, Y0), (X1, Y0), (X1, Y0 + BAR), (X0 + SLANT, Y1 - BAR), (X1, Y1 - BAR),
    (X1, Y1), (X0, Y1), (X0, Y1 - BAR), (X1 - SLANT, Y0 + BAR), (X0, Y0 + BAR),
]  # fmt: skip
Z_EDGES = list(zip(Z_OUTLINE, Z_OUTLINE[1:] + Z_OUTLINE[:1]))
GLOW_REACH = 0.07
GLOW_STRENGTH = 0.55
BORDER_STRENGTH = 0.35

ICO_SIZES = (16, 24, 32, 48, 64, 256)
ICO_PNG_FROM = 256  # entries this large are stored as PNG


def box_distance(x, y):
    """Signed distance to the rounded square's edge: negative inside."""
    half = 0.5 - MARGIN - RADIUS
    qx, qy = abs(x - 0.5) - half, abs(y - 0.5) - half
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - RADIUS


def inside_z(x, y):
    inside = False
    for (ax, ay), (bx, by) in Z_EDGES:
        if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
            inside = not inside
    return inside


def z_distance(x, y):
    if inside_z(x, y):
        return 0.0
    best = math.inf
    for (ax, ay), (bx, by) in Z_EDGES:
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
        best = min(best, math.hypot(x - ax - t * dx, y - ay - t * dy))
    return best


def mix(a, b, amount):
    return tuple(p + (q - p) * amount for p, q in zip(a, b))


def shade(x, y, glow):
    """Colour of one sample inside the square."""
    colour = mix(TOP, BOTTOM, y)
    colour = mix(colour, CYAN, glow)
    if box_distance(x, y) > -BORDER:
        colour = mix(colour, CYAN, BORDER_STRENGTH)
    if inside_z(x, y):
        colour = CYAN
    return colour


def draw(size):
    """RGBA bytes of the logo at `size` x `size`, rows top to bottom."""
    grid = 4 if size <= 64 else 2
    out = bytearray()
    for row in range(size):
        for col in range(size):
            d = z_distance((col + 0.5) / size, (row + 0.5) / size)
            glow = GLOW_STRENGTH * math.exp(-((d / GLOW_REACH) ** 2))
            total, covered = [0.0, 0.0, 0.0], 0
            for sy in range(grid):
                for sx in range(grid):
                    x = (col + (sx + 0.5) / grid) / size
                    y = (row + (sy + 0.5) / grid) / size
                    if box_distance(x, y) <= 0:
                        covered += 1
                        total = [t + c for t, c in zip(total, shade(x, y, glow))]
            alpha = covered / (grid * grid)
            rgb = [round(t / covered) if covered else 0 for t in total]
            out += bytes(rgb + [round(alpha * 255)])
    return bytes(out)


def png(size, rgba):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    stride = size * 4
    raw = b"".join(b"\0" + rgba[r * stride : (r + 1) * stride] for r in range(size))
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (
        b"\x89PNG\r\n\x1a\n"
        + chunk(b"IHDR", header)
        + chunk(b"IDAT", zlib.compress(raw, 9))
        + chunk(b"IEND", b"")
    )


def dib(size, rgba):
    """A 32-bpp icon bitmap: header, bottom-up BGRA rows, then the 1-bpp transparency mask."""
    rows = [rgba[r * size * 4 : (r + 1) * size * 4] for r in reversed(range(size))]
    pixels = b"".join(
        bytes((row[i + 2], row[i + 1], row[i], row[i + 3]))
        for row in rows
        for i in range(0, len(row), 4)
    )
    mask_stride = (size + 31) // 32 * 4
    mask = bytearray()
    for row in rows:
        line = bytearray(mask_stride)
        for col in range(size):
            if row[col * 4 + 3] == 0:
                line[col // 8] |= 0x80 >> (col % 8)
        mask += line
    image_bytes = len(pixels) + len(mask)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, image_bytes, 0, 0, 0, 0)
    return header + pixels + bytes(mask)


def ico(images):
    """An icon group file from (size, image bytes) pairs."""
    offset = 6 + 16 * len(images)
    directory, data = b"", b""
    for size, image in images:
        side = 0 if size >= 256 else size  # 0 means 256
        place = offset + len(data)
        directory += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(image), place)
        data += image
    return struct.pack("<HHH", 0, 1, len(images)) + directory + data


def cpp_source(rgba):
    lines = [
        ", ".join(f"0x{b:02x}" for b in rgba[i : i + 16]) + "," for i in range(0, len(rgba), 16)
    ]
    body = "\n".join("    " + line for line in lines)
    return f"""// Generated by make_icons.py from the logo artwork; edit the script, not this file.
#include "default_icon.h"

namespace zuno::config {{
namespace {{

const std::uint8_t kDefaultIconRgba[kDefaultIconBytes] = {{
{body}
}};

}}  // namespace

std::span<const std::uint8_t, kDefaultIconBytes> default_icon_rgba() {{
    return kDefaultIconRgba;
}}

}}  // namespace zuno::config
"""


def outputs():
    drawn = {size: draw(size) for size in set(ICO_SIZES) | {128}}
    ico_images = [
        (size, png(size, drawn[size]) if size >= ICO_PNG_FROM else dib(size, drawn[size]))
        for size in ICO_SIZES
    ]
    return {
        "icon-32x32.rgba": drawn[32],
        "default_icon.cpp": cpp_source(drawn[32]).encode(),
        "icon.ico": ico(ico_images),
        "icon-128.png": png(128, drawn[128]),
    }


def main():
    check = sys.argv[1:] == ["--check"]
    stale = []
    for name, content in outputs().items():
        path = HERE / name
        if check:
            if not path.exists() or path.read_bytes() != content:
                stale.append(name)
        else:
            path.write_bytes(content)
    if stale:
        print("out of date (run make_icons.py): " + ", ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
