#!/usr/bin/env python3
"""Draw Ravelune's application icon and write it out for Windows and Linux.

Usage: make_icons.py OUTDIR

Writes into OUTDIR:
  icon_1.bin .. icon_8.bin    icon images (uncompressed DIBs), in group order
  group_100.bin, group_101.bin icon group directories listing images 1-8 and 9-16
  hicolor/NxN/apps/ravelune.png for N in 16, 32, 48

The Windows images are raw resource data for ravelune.rc, so that we pick every
image id ourselves instead of letting the resource compiler number them. The
output depends only on this file: no timestamps, no randomness.
"""

import os
import struct
import sys
import zlib

# (size, bits per pixel) in the order both icon groups list them.
IMAGES = [(32, 4), (16, 4), (48, 8), (32, 8), (16, 8), (48, 32), (32, 32), (16, 32)]
GROUPS = {100: 1, 101: 9}  # group id -> id of its first image
PNG_SIZES = [16, 32, 48]

# The classic 16-colour palette; 4-bit icons must use exactly this one.
STANDARD_16 = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]


def palette_256():
    """The 16 standard colours, a 6x6x6 colour cube and a 24-step grey ramp."""
    levels = [0, 51, 102, 153, 204, 255]
    cube = [(r, g, b) for r in levels for g in levels for b in levels]
    greys = [(v, v, v) for v in range(8, 248, 10)]
    return STANDARD_16 + cube + greys


# Picture parts and their true colours.
COLOURS = {
    "frame": (24, 72, 148),
    "title": (44, 116, 216),
    "button": (214, 228, 248),
    "close": (226, 68, 56),
    "client": (255, 255, 255),
}
# The 4-bit images get hand-picked entries: nearest-colour matching would
# turn the blues into teal.
INDEX_16 = {"frame": 4, "title": 12, "button": 7, "close": 9, "client": 15}

# Geometry on a 16-unit grid, so that at 16, 32 and 48 pixels every straight
# edge falls on a pixel boundary and only the rounded corners and the shadow
# give partial coverage. Rectangles are (left, top, right, bottom).
WINDOW = (0, 1, 16, 15)
CORNER_RADIUS = 1.5
TITLE = (1, 2, 15, 5)
CLIENT = (1, 5, 15, 14)
BUTTONS = [((9, 3, 10, 4), "button"), ((11, 3, 12, 4), "button"), ((13, 3, 14, 4), "close")]
SHADOW_OFFSET = 0.5
SHADOW_SPREAD = 1.0
SHADOW_ALPHA = 0.35
SUBSAMPLES = 8


def rounded_rect_distance(x, y, rect, radius):
    """Signed distance from (x, y) to a rounded rectangle; negative inside."""
    left, top, right, bottom = rect
    cx, cy = (left + right) / 2, (top + bottom) / 2
    qx = abs(x - cx) - ((right - left) / 2 - radius)
    qy = abs(y - cy) - ((bottom - top) / 2 - radius)
    outside = (max(qx, 0.0) ** 2 + max(qy, 0.0) ** 2) ** 0.5
    return outside + min(max(qx, qy), 0.0) - radius


def inside(x, y, rect):
    left, top, right, bottom = rect
    return left <= x < right and top <= y < bottom


def part_at(x, y):
    """Which part of the window covers grid point (x, y), or None."""
    if rounded_rect_distance(x, y, WINDOW, CORNER_RADIUS) > 0:
        return None
    for rect, part in BUTTONS:
        if inside(x, y, rect):
            return part
    if inside(x, y, TITLE):
        return "title"
    if inside(x, y, CLIENT):
        return "client"
    return "frame"


def shadow_at(x, y):
    """Opacity of the soft shadow the window casts slightly downwards."""
    d = rounded_rect_distance(x, y - SHADOW_OFFSET, WINDOW, CORNER_RADIUS)
    if d <= 0:
        return SHADOW_ALPHA
    return SHADOW_ALPHA * max(0.0, 1.0 - d / SHADOW_SPREAD)


def samples(px, py, size):
    """Grid coordinates of the subsamples of pixel (px, py)."""
    scale = 16 / size
    for sy in range(SUBSAMPLES):
        for sx in range(SUBSAMPLES):
            yield ((px + (sx + 0.5) / SUBSAMPLES) * scale,
                   (py + (sy + 0.5) / SUBSAMPLES) * scale)


def render(size):
    """Return rows (top first) of pixels as (rgba, majority part or None).

    rgba is straight (not premultiplied) 0-255 with anti-aliased alpha; the
    majority part drives the hard-edged palette images, which have no shadow.
    """
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            r = g = b = a = 0.0
            counts = {}
            for x, y in samples(px, py, size):
                part = part_at(x, y)
                counts[part] = counts.get(part, 0) + 1
                if part is None:
                    a += shadow_at(x, y)  # the shadow is black
                    continue
                cr, cg, cb = COLOURS[part]
                r, g, b, a = r + cr, g + cg, b + cb, a + 1
            n = SUBSAMPLES * SUBSAMPLES
            rgba = straight_rgba(r / n, g / n, b / n, a / n)
            majority = max(counts, key=counts.get)
            row.append((rgba, majority))
        rows.append(row)
    return rows


def straight_rgba(r, g, b, a):
    alpha = round(a * 255)
    if alpha == 0:
        return (0, 0, 0, 0)
    return (round(r / a), round(g / a), round(b / a), alpha)


def nearest(colour, palette):
    return min(range(len(palette)),
               key=lambda i: sum((c - p) ** 2 for c, p in zip(colour, palette[i])))


def padded(row_bytes):
    return row_bytes + b"\0" * (-len(row_bytes) % 4)


def pack_bits(values, bits):
    """Pack small integers MSB-first into bytes, padding the row to 32 bits."""
    out, acc, used = bytearray(), 0, 0
    for v in values:
        acc, used = (acc << bits) | v, used + bits
        if used == 8:
            out.append(acc)
            acc, used = 0, 0
    if used:
        out.append(acc << (8 - used))
    return padded(bytes(out))


def colour_row(row, bpp):
    if bpp == 32:
        return b"".join(bytes((b, g, r, a)) for (r, g, b, a), _ in row)
    if bpp == 4:
        indexes = [0 if part is None else INDEX_16[part] for _, part in row]
        return pack_bits(indexes, 4)
    palette = palette_256()
    lookup = {part: nearest(COLOURS[part], palette) for part in COLOURS}
    return padded(bytes(0 if part is None else lookup[part] for _, part in row))


def mask_row(row, bpp):
    """AND mask: 1 where the screen shows through."""
    if bpp == 32:
        return pack_bits([1 if a < 128 else 0 for (_, _, _, a), _ in row], 1)
    return pack_bits([1 if part is None else 0 for _, part in row], 1)


def icon_image(pixels, bpp):
    """An icon image as Windows stores it: header, palette, colour, mask."""
    size = len(pixels)
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, bpp, 0, 0, 0, 0, 0, 0)
    palette = {4: STANDARD_16, 8: palette_256(), 32: []}[bpp]
    entries = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    bottom_up = pixels[::-1]
    colour = b"".join(colour_row(row, bpp) for row in bottom_up)
    mask = b"".join(mask_row(row, bpp) for row in bottom_up)
    return header + entries + colour + mask


def icon_group(images, first_id):
    """The group directory listing every image under consecutive ids."""
    out = struct.pack("<HHH", 0, 1, len(images))
    for n, ((size, bpp), data) in enumerate(zip(IMAGES, images)):
        colours = 16 if bpp == 4 else 0
        out += struct.pack("<BBBBHHIH", size % 256, size % 256, colours, 0, 1, bpp,
                           len(data), first_id + n)
    return out


def png(pixels):
    size = len(pixels)
    raw = b"".join(b"\0" + bytes(v for rgba, _ in row for v in rgba) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    ihdr = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr)
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def main(argv):
    if len(argv) != 2:
        sys.stderr.write("usage: make_icons.py OUTDIR\n")
        return 2
    outdir = argv[1]
    pictures = {size: render(size) for size in PNG_SIZES}
    images = [icon_image(pictures[size], bpp) for size, bpp in IMAGES]
    for n, data in enumerate(images, start=1):
        write(os.path.join(outdir, "icon_%d.bin" % n), data)
    for group_id, first_id in GROUPS.items():
        write(os.path.join(outdir, "group_%d.bin" % group_id), icon_group(images, first_id))
    for size in PNG_SIZES:
        name = "%dx%d" % (size, size)
        write(os.path.join(outdir, "hicolor", name, "apps", "ravelune.png"), png(pictures[size]))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
