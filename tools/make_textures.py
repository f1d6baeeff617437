#!/usr/bin/env python3
"""Paints the game's textures from code into content/textures/:

  content/textures/ui/scope_overlay.png   the rifle scope: black around a clear circle, a thin reticle with
                                           mil dots, a soft dark ring inside the rim (clamped, not tiled)
  content/textures/ui/crosshair.png       the small cross shown while not looking through the scope
  content/textures/surfaces/<name>.png    tileable ground and wall surfaces: sand, grass, concrete, asphalt,
                                           rock, snow, water
  content/textures/units/camo.png         the woodland pattern of camouflage uniforms
  content/textures/scope_view.json        the render target the scope camera draws into

Surfaces are light detail maps (mean brightness about 0.9) with a little colour of their own; a material's
colour multiplies them, so the palette of the maps stays what it was. Output is deterministic (own hash
noise, fixed zlib level), so the committed files can be checked:

    tools/make_textures.py            write the files that changed
    tools/make_textures.py --check    exit 1 (naming the files) when a committed file differs

Standard library only."""

import argparse
import concurrent.futures
import json
import math
import os
import struct
import sys
import zlib

sys.dont_write_bytecode = True
ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
TEXTURES = os.path.join(ROOT, "content", "textures")

# ---------------------------------------------------------------- PNG writing


def png(width, height, rows):
    """PNG bytes of 8-bit RGBA; `rows` yields bytes of width*4, top row first (as PNG stores them)."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def image(size, pixel):
    """PNG of a square image whose pixel (x, y) (y down from the top) is pixel(x, y) -> (r, g, b, a) in 0..1."""
    def channel(v):
        return max(0, min(255, int(round(v * 255))))
    rows = []
    for y in range(size):
        row = bytearray()
        for x in range(size):
            row.extend(channel(c) for c in pixel(x, y))
        rows.append(row)
    return png(size, size, rows)

# ---------------------------------------------------------------- tileable noise


def _hash(x, y, seed):
    """A repeatable pseudo-random value in 0..1 for a lattice point."""
    h = (x * 374761393 + y * 668265263 + seed * 2147483647) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFFFFFF) / float(0xFFFFFF)


def _smooth(t):
    return t * t * (3 - 2 * t)


_lattices = {}


def _lattice(period, seed):
    """The lattice values of one noise layer, hashed once rather than four times for every pixel."""
    key = (period, seed)
    if key not in _lattices:
        _lattices[key] = [[_hash(x, y, seed) for x in range(period)] for y in range(period)]
    return _lattices[key]


def value_noise(u, v, period, seed):
    """Smooth noise in 0..1 at (u, v) in 0..1, repeating every 1 in both directions (lattice of `period` cells)."""
    x, y = u * period, v * period
    x0, y0 = int(math.floor(x)), int(math.floor(y))
    fx, fy = _smooth(x - x0), _smooth(y - y0)
    lattice = _lattice(period, seed)
    row, below = lattice[y0 % period], lattice[(y0 + 1) % period]
    a, b = row[x0 % period], row[(x0 + 1) % period]
    c, d = below[x0 % period], below[(x0 + 1) % period]
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy


def fbm(u, v, period, seed, octaves=4):
    """Octaves of value noise, each twice as fine and half as strong; still tiles; about 0..1."""
    total, weight, norm = 0.0, 1.0, 0.0
    for i in range(octaves):
        total += weight * value_noise(u, v, period << i, seed + i * 101)
        norm += weight
        weight *= 0.5
    return total / norm


def grain(x, y, seed):
    """Per-pixel speckle in 0..1."""
    return _hash(x, y, seed)


def mix(a, b, t):
    return tuple(p + (q - p) * t for p, q in zip(a, b))

# ---------------------------------------------------------------- surfaces


def surface(size, shade):
    """A tileable surface: shade(u, v, x, y) -> (r, g, b) in 0..1, drawn opaque."""
    return image(size, lambda x, y: shade(x / size, y / size, x, y) + (1.0,))


def sand(u, v, x, y):
    ripple = 0.5 + 0.5 * math.sin(2 * math.pi * (6 * v + 0.6 * fbm(u, v, 4, 11)))
    n = fbm(u, v, 8, 12)
    k = 0.82 + 0.1 * n + 0.05 * ripple + 0.05 * (grain(x, y, 13) - 0.5)
    return (k * 1.02, k, k * 0.95)


def grass(u, v, x, y):
    patches = fbm(u, v, 4, 21)
    blades = grain(x, y // 3, 22)  # short vertical streaks
    k = 0.76 + 0.16 * fbm(u, v, 16, 23) + 0.12 * (blades - 0.5)
    return mix((k * 0.95, k, k * 0.85), (k, k * 0.97, k * 0.78), patches)


def concrete(u, v, x, y):
    n = fbm(u, v, 8, 31)
    stain = max(0.0, fbm(u, v, 2, 32) - 0.55) * 0.5
    pore = 0.12 if grain(x, y, 33) > 0.985 else 0.0
    k = 0.84 + 0.1 * n + 0.05 * (grain(x, y, 34) - 0.5) - stain - pore
    return (k, k, k * 0.98)


def asphalt(u, v, x, y):
    n = fbm(u, v, 16, 41, 3)
    stone = grain(x, y, 42)
    k = 0.8 + 0.08 * n + (0.14 if stone > 0.93 else 0.0) + 0.1 * (stone - 0.5)
    return (k, k, k * 1.01)


def rock(u, v, x, y):
    n = fbm(u, v, 4, 51, 5)
    ridge = 1 - abs(2 * fbm(u, v, 8, 52) - 1)  # bright ridges with dark creases between
    crack = 0.25 if ridge > 0.93 else 0.0
    k = 0.7 + 0.2 * n + 0.12 * ridge - crack + 0.04 * (grain(x, y, 53) - 0.5)
    return (k, k * 0.97, k * 0.93)


def snow(u, v, x, y):
    n = fbm(u, v, 8, 61)
    sparkle = 0.06 if grain(x, y, 62) > 0.99 else 0.0
    k = 0.9 + 0.07 * n + sparkle
    return (k * 0.97, k * 0.99, k)


def water(u, v, x, y):
    swell = math.sin(2 * math.pi * (3 * u + 2 * v + 0.5 * fbm(u, v, 4, 71)))
    chop = fbm(u, v, 16, 72, 3)
    k = 0.82 + 0.06 * swell + 0.1 * chop
    return (k * 0.92, k * 0.97, k)


CAMO = [(0.42, 0.45, 0.30), (0.27, 0.33, 0.20), (0.45, 0.36, 0.24), (0.12, 0.12, 0.10)]


def camo(u, v, x, y):
    """Woodland blobs: four colours by thresholds of two noise fields. Brighter than the cloth, which the
    uniform materials tint."""
    a, b = fbm(u, v, 4, 81, 3), fbm(u, v, 4, 82, 3)
    if b > 0.62:
        c = CAMO[3]
    elif a > 0.58:
        c = CAMO[2]
    elif a < 0.42:
        c = CAMO[1]
    else:
        c = CAMO[0]
    k = 1.9 + 0.15 * (grain(x, y, 83) - 0.5)
    return tuple(min(1.0, ch * k) for ch in c)

# ---------------------------------------------------------------- the scope and the crosshair


def coverage(distance, half_width):
    """Antialiased coverage of a band `half_width` pixels wide at `distance` pixels from its centre line."""
    return max(0.0, min(1.0, half_width + 0.5 - distance))


def scope_overlay(size):
    """Opaque black outside the lens, a darkening ring inside the rim, a thin duplex reticle and mil dots."""
    c = (size - 1) / 2.0
    lens = size * 0.49           # radius of the clear circle
    ring = size * 0.08           # width of the soft dark ring inside the rim
    thin, thick = 0.75, 2.5      # half widths of the fine centre lines and the heavy outer posts
    post_start = size * 0.22     # where the fine lines turn into posts
    mil = size * 0.036           # spacing of the mil dots
    dot = size * 0.0055          # their radius

    def pixel(x, y):
        dx, dy = x - c, y - c
        r = math.hypot(dx, dy)
        outside = max(0.0, min(1.0, r - lens + 0.5))
        shade = max(0.0, min(1.0, (r - (lens - ring)) / ring)) ** 2 * 0.85
        line = 0.0
        for along, across in ((abs(dx), abs(dy)), (abs(dy), abs(dx))):
            width = thick if along > post_start else thin
            line = max(line, coverage(across, width))
        for axis_pos, off in ((dx, dy), (dy, dx)):
            k = round(axis_pos / mil)
            if 1 <= abs(k) <= 5:
                line = max(line, coverage(math.hypot(axis_pos - k * mil, off), dot))
        alpha = max(outside, shade, line)
        return (0.0, 0.0, 0.0, alpha)
    return image(size, pixel)


def crosshair(size):
    """A white cross with a gap in the middle and a dark outline, readable on sky and on ground."""
    c = (size - 1) / 2.0
    gap, arm, half = size * 0.12, size * 0.42, 1.0

    def arms(x, y, grow):
        dx, dy = abs(x - c), abs(y - c)
        cover = 0.0
        for along, across in ((dx, dy), (dy, dx)):
            if gap - grow <= along <= arm + grow:
                cover = max(cover, coverage(across, half + grow))
        return cover

    def pixel(x, y):
        white, outline = arms(x, y, 0.0), arms(x, y, 1.0)
        alpha = max(white, outline * 0.6)
        k = white / alpha if alpha > 0 else 0.0
        return (k, k, k, alpha)
    return image(size, pixel)

# ---------------------------------------------------------------- the file list


CLAMPED = {"repeat": False}
SURFACES = {"sand": sand, "grass": grass, "concrete": concrete, "asphalt": asphalt, "rock": rock, "snow": snow,
            "water": water}


# Each image as (path, painter, arguments); they are painted side by side in worker processes.
IMAGES = ([("ui/scope_overlay.png", scope_overlay, (512,)), ("ui/crosshair.png", crosshair, (64,))]
          + [("surfaces/%s.png" % name, surface, (256, shade)) for name, shade in SURFACES.items()]
          + [("units/camo.png", surface, (128, camo))])
SETTINGS = [("ui/scope_overlay.json", CLAMPED), ("ui/crosshair.json", CLAMPED),
            ("scope_view.json", {"render_target": True, "width": 512, "height": 512, "repeat": False})]


def _paint(image_entry):
    _, painter, arguments = image_entry
    return painter(*arguments)


def outputs():
    """Every file this tool makes, as (path relative to content/textures, bytes)."""
    with concurrent.futures.ProcessPoolExecutor(min(len(IMAGES), os.cpu_count() or 1)) as pool:
        painted = list(pool.map(_paint, IMAGES))
    files = [(entry[0], data) for entry, data in zip(IMAGES, painted)]
    return files + [(path, (json.dumps(data) + "\n").encode()) for path, data in SETTINGS]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true", help="compare instead of writing")
    args = parser.parse_args()
    stale = []
    for relative, data in outputs():
        path = os.path.join(TEXTURES, relative)
        shown = os.path.relpath(path, ROOT)
        try:
            with open(path, "rb") as f:
                same = f.read() == data
        except OSError:
            same = False
        if same:
            continue
        if args.check:
            stale.append(shown + " differs from what tools/make_textures.py makes: run it")
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
        print("wrote " + shown)
    for line in stale:
        print(line, file=sys.stderr)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
