#!/usr/bin/env python3
"""Paints the game's desktop icon into packaging/vantorix.png (256 x 256, installed as the hicolor icon):
a rounded olive tile holding a scope's view, sky over sand with a far ridge, a standing figure in the
reticle, the black rim and a red centre dot.

Every pixel is the exact coverage of simple shapes (signed distances), so the output is deterministic and
the committed file can be checked:

    tools/make_icon.py            write the icon when it changed
    tools/make_icon.py --check    exit 1 (naming the file) when the committed icon differs

Standard library only."""

import argparse
import math
import os
import sys

sys.dont_write_bytecode = True
from make_textures import png  # noqa: E402  one PNG writer for every generated image
ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
ICON = os.path.join(ROOT, "packaging", "vantorix.png")
SIZE = 256
CENTRE = SIZE / 2
LENS = 92  # radius of the clear glass
RIM = 104  # outer radius of the black rim
HORIZON = 150


def coverage(distance):
    """How much of a pixel a shape covers, from the signed distance of the pixel centre to its edge."""
    return max(0.0, min(1.0, 0.5 - distance))


def over(under, colour, alpha):
    return tuple(u + (c - u) * alpha for u, c in zip(under, colour))


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def rounded_square(x, y, half, radius):
    qx = abs(x - CENTRE) - (half - radius)
    qy = abs(y - CENTRE) - (half - radius)
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - radius


def box(x, y, x0, y0, x1, y1):
    """Signed distance to an axis-aligned box."""
    qx = max(x0 - x, x - x1)
    qy = max(y0 - y, y - y1)
    return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0)


def ridge(x):
    """The far hills' top edge at column x."""
    return HORIZON - 10 - 9 * math.sin(x * 0.045) - 5 * math.sin(x * 0.11 + 1.3)


def figure(x, y):
    """A soldier standing on the horizon, centred under the reticle: head, body, legs, a rifle held across."""
    head = math.hypot(x - CENTRE, y - 112) - 6
    body = box(x, y, CENTRE - 7, 119, CENTRE + 7, 137)
    legs = min(box(x, y, CENTRE - 7, 136, CENTRE - 2, HORIZON + 4), box(x, y, CENTRE + 2, 136, CENTRE + 7, HORIZON + 4))
    rifle = box(x, y, CENTRE - 16, 124, CENTRE + 12, 127)
    return min(head, body, legs, rifle)


def reticle(x, y):
    """Thin cross hairs with a gap at the centre and heavy posts towards the rim."""
    dx, dy = abs(x - CENTRE), abs(y - CENTRE)
    thin = min(box(dx, dy, 10, -0.75, LENS, 0.75), box(dx, dy, -0.75, 10, 0.75, LENS))
    posts = min(box(dx, dy, 58, -3, LENS, 3), box(dx, dy, -3, 58, 3, LENS))
    return min(thin, posts)


def pixel(px, py):
    x, y = px + 0.5, py + 0.5
    colour = (0.0, 0.0, 0.0, 0.0)
    tile = coverage(rounded_square(x, y, 124, 36))
    if tile <= 0:
        return colour
    shade = mix((0.29, 0.36, 0.20), (0.15, 0.20, 0.11), y / SIZE)
    colour = shade + (tile,)
    from_centre = math.hypot(x - CENTRE, y - CENTRE)
    if from_centre < RIM + 1:
        if y < HORIZON:
            view = mix((0.55, 0.72, 0.88), (0.93, 0.86, 0.70), (y - (CENTRE - LENS)) / (HORIZON - CENTRE + LENS))
        else:
            view = mix((0.83, 0.70, 0.47), (0.66, 0.52, 0.33), (y - HORIZON) / (CENTRE + LENS - HORIZON))
        view = over(view, (0.47, 0.52, 0.40), coverage(ridge(x) - y) * coverage(y - HORIZON - 0.5))
        view = over(view, (0.16, 0.17, 0.13), coverage(figure(x, y)))
        view = over(view, (0.05, 0.05, 0.05), coverage(reticle(x, y)))
        view = over(view, (0.85, 0.10, 0.08), coverage(math.hypot(x - CENTRE, y - CENTRE) - 3.5))
        # a dark vignette inside the rim, as through a real scope
        view = over(view, (0.0, 0.0, 0.0), max(0.0, min(1.0, (from_centre - LENS + 14) / 14)) * 0.45)
        lens = coverage(from_centre - LENS)
        rim_colour = mix((0.20, 0.21, 0.20), (0.06, 0.06, 0.06), max(0.0, min(1.0, (from_centre - LENS) / (RIM - LENS))))
        inside = over(rim_colour, view, lens)
        colour = over(colour[:3], inside, coverage(from_centre - RIM)) + (tile,)
    return colour


def icon():
    rows = []
    for py in range(SIZE):
        row = bytearray()
        for px in range(SIZE):
            row.extend(max(0, min(255, int(round(c * 255)))) for c in pixel(px, py))
        rows.append(row)
    return png(SIZE, SIZE, rows)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true", help="compare instead of writing")
    args = parser.parse_args()
    data = icon()
    shown = os.path.relpath(ICON, ROOT)
    try:
        with open(ICON, "rb") as f:
            same = f.read() == data
    except OSError:
        same = False
    if same:
        return 0
    if args.check:
        print(shown + " differs from what tools/make_icon.py makes: run it", file=sys.stderr)
        return 1
    os.makedirs(os.path.dirname(ICON), exist_ok=True)
    with open(ICON, "wb") as f:
        f.write(data)
    print("wrote " + shown)
    return 0


if __name__ == "__main__":
    sys.exit(main())
