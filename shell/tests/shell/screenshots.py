"""Reads the console's full-screen pages (start-up, sign-in) from screenshots.

Both pages centre their card horizontally, with the 80 x 80 logo tile at the top of it: a gradient
from cyan (#00f5ff) to violet (#8a2be2) behind the game-controller emoji.  The colour emoji is a
dark controller with red, yellow and green buttons: hues the gradient lacks.  Without a colour
emoji font the glyph is a missing-glyph box, a thin light outline with no colour of its own.
Only the sign-in page has a neon button: a wide block of cyan fill (#00f5ff to #00b8d4).
"""

import colorsys
import re

TILE_SIZE = 80
# Inside the tile's rounded corners (radius 20 px).
TILE_INSET = 8
# Of the tile gradient's hues (182 to 271 degrees), with room for anti-aliasing.
GRADIENT_HUES = (170 / 360, 290 / 360)


class Picture:
    """The pixels of a binary PPM (P6, 8 bits per channel)."""

    def __init__(self, ppm):
        header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", ppm)
        if not header:
            raise AssertionError(f"not an 8-bit binary PPM: {ppm[:20]!r}")
        self.width, self.height = int(header.group(1)), int(header.group(2))
        self.pixels = ppm[header.end():header.end() + self.width * self.height * 3]

    def row(self, y, left, right):
        """The (r, g, b) triples of row `y` from `left` up to `right`."""
        start = (y * self.width + left) * 3
        data = self.pixels[start:start + (right - left) * 3]
        return [tuple(data[i:i + 3]) for i in range(0, len(data), 3)]


def _hsv(rgb):
    return colorsys.rgb_to_hsv(*(channel / 255 for channel in rgb))


def _in_gradient_hues(hue):
    return GRADIENT_HUES[0] <= hue <= GRADIENT_HUES[1]


def _tile_gradient(rgb):
    hue, saturation, value = _hsv(rgb)
    return saturation > 0.45 and value > 0.5 and _in_gradient_hues(hue)


def logo_tile(picture):
    """(left, top, right, bottom) of the logo tile centred on the picture, or None.

    The tile's rows are the longest run of rows in which at least half of the tile's width shows
    the gradient; the progress bar's gradient below it is only a few rows high.
    """
    left = picture.width // 2 - TILE_SIZE // 2
    right = left + TILE_SIZE
    best, run = (0, 0), (0, 0)
    for y in range(picture.height):
        if sum(map(_tile_gradient, picture.row(y, left, right))) >= TILE_SIZE // 2:
            run = (run[0], y + 1) if run[1] == y else (y, y + 1)
            if run[1] - run[0] > best[1] - best[0]:
                best = run
    top, bottom = best
    return (left, top, right, bottom) if TILE_SIZE - 20 <= bottom - top <= TILE_SIZE + 20 else None


def logo_glyph(picture, tile):
    """What is drawn over the tile's gradient, inside its corners: counts of pixels by kind."""
    left, top, right, bottom = tile
    counts = {"colour": 0, "dark": 0, "light": 0}
    for y in range(top + TILE_INSET, bottom - TILE_INSET):
        for rgb in picture.row(y, left + TILE_INSET, right - TILE_INSET):
            hue, saturation, value = _hsv(rgb)
            if saturation < 0.25:
                counts["dark" if value < 0.55 else "light"] += 1
            elif saturation > 0.4 and value > 0.3 and not _in_gradient_hues(hue):
                counts["colour"] += 1
    return counts


def glyph_drawn(counts):
    return sum(counts.values()) >= 100


def emoji_in_colour(counts):
    """A filled dark controller with coloured buttons, not a light outline."""
    return counts["colour"] >= 10 and counts["dark"] >= 150


def _neon(rgb):
    red, green, blue = rgb
    return red < 40 and green > 160 and blue > 190


def shows_neon_button(picture, band=200):
    """True when a block of the neon fill spans the middle of the picture for 20 rows or more.

    A neon row is one where nearly all of the `band` pixels around the centre are neon; the
    button's label interrupts only the rows it crosses.
    """
    left = picture.width // 2 - band // 2
    rows = sum(1 for y in range(picture.height)
               if sum(map(_neon, picture.row(y, left, left + band))) >= band * 0.95)
    return rows >= 20
