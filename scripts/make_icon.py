#!/usr/bin/env python3
"""Draws Tarnwick's 32x32 window icon and writes it as XPM data.

The picture: three slabs stacked with a gap, like clumps lying back to back
in a container, each shaded diagonally in its own colour, with a dark
outline. 42 shades per slab, the outline and the transparent background make
exactly 128 colours, written two characters per pixel.

Usage: scripts/make_icon.py > resources/tarnwick.xpm
"""

import colorsys
import sys

SIZE = 32
SHADES = 42
SLABS = [  # (hue, top row, bottom row)
    (0.08, 3, 10),
    (0.33, 12, 19),
    (0.58, 21, 28),
]
LEFT, RIGHT = 2, 29
OUTLINE = (0x1C, 0x1E, 0x26)
CHARS = "".join(chr(c) for c in range(0x20, 0x7F) if chr(c) not in '"\\')


def shade(hue, level):
    """Colour `level` (0..SHADES-1) of a slab: light top-left to dark bottom-right."""
    t = level / (SHADES - 1)
    r, g, b = colorsys.hls_to_rgb(hue, 0.78 - 0.45 * t, 0.55 + 0.25 * t)
    return (round(r * 255), round(g * 255), round(b * 255))


def pixel(x, y):
    """The colour key of one pixel: None (transparent), 'outline' or (slab, level)."""
    for slab, (_, top, bottom) in enumerate(SLABS):
        if LEFT <= x <= RIGHT and top <= y <= bottom:
            corner = (x in (LEFT, RIGHT)) and (y in (top, bottom))
            if corner:
                return None
            if x in (LEFT, RIGHT) or y in (top, bottom):
                return "outline"
            return (slab, level(x, y, top))
    return None


def level(x, y, top):
    """Diagonal shading inside a slab: 26 columns and 6 rows give 46 steps,
    spread over all SHADES levels."""
    step = (x - LEFT - 1) + 4 * (y - top - 1)
    return round(step * (SHADES - 1) / 45)


def palette():
    colours = [("None", None), ("outline", OUTLINE)]
    for slab, (hue, _, _) in enumerate(SLABS):
        colours += [((slab, l), shade(hue, l)) for l in range(SHADES)]
    return colours


def code(index):
    return CHARS[index // len(CHARS)] + CHARS[index % len(CHARS)]


def main():
    colours = palette()
    keys = {key: code(i) for i, (key, _) in enumerate(colours)}
    keys[None] = keys.pop("None")
    rows = ["".join(keys[pixel(x, y)] for x in range(SIZE)) for y in range(SIZE)]
    used = {pixel(x, y) for x in range(SIZE) for y in range(SIZE)}
    assert len(colours) == 128 and len(used) == 128, (len(colours), len(used))

    out = sys.stdout
    out.write("/* XPM */\n")
    out.write("/* Tarnwick's window icon, drawn by scripts/make_icon.py. */\n")
    out.write("static const char* const TarnwickFrm_frmNewForm_XPM[] = {\n")
    out.write('"%d %d %d 2",\n' % (SIZE, SIZE, len(colours)))
    for key, rgb in colours:
        value = "None" if rgb is None else "#%02X%02X%02X" % rgb
        out.write('"%s c %s",\n' % (keys[None if key == "None" else key], value))
    out.write(",\n".join('"%s"' % row for row in rows))
    out.write("};\n")


if __name__ == "__main__":
    main()
