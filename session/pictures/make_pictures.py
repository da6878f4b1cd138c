#!/usr/bin/env python3
"""Draws the error dialog's pictures: its background (the dialog has no border of its own) and its icon.

Run once when the pictures change; the PNG files are kept beside this script and built into the library.
"""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def write_png(path, width, height, pixel):
    """pixel(x, y) -> (r, g, b, a)"""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)

    png = b'\x89PNG\r\n\x1a\n'
    png += chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0))
    png += chunk(b'IDAT', zlib.compress(bytes(rows), 9))
    png += chunk(b'IEND', b'')
    with open(path, 'wb') as f:
        f.write(png)


def mix(a, b, t):
    return tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(len(a)))


NAVY = (10, 36, 106)
BLUE = (58, 110, 165)
ACCENT = (240, 160, 0)
PANEL = (238, 242, 248)
LINE = (200, 208, 220)
WHITE = (255, 255, 255)


def background(x, y, w=479, h=208):
    # A one-pixel navy frame, a banner across the top with an accent line under it, a pale panel
    # down the left beside the icon, and a rule above the OK button.
    if x == 0 or y == 0 or x == w - 1 or y == h - 1:
        return NAVY + (255,)
    if y < 52:
        return mix(NAVY, BLUE, x / w) + (255,)
    if y < 55:
        return ACCENT + (255,)
    if y == 163 and 8 <= x < w - 8:
        return LINE + (255,)
    if x < 84:
        return PANEL + (255,)
    return WHITE + (255,)


def icon(x, y, w=53, h=57, samples=4):
    # A navy disc with a white exclamation mark, anti-aliased by supersampling.
    cx, cy, r = w / 2, h / 2, 25.0
    inside_disc = inside_mark = 0
    for sy in range(samples):
        for sx in range(samples):
            px, py = x + (sx + 0.5) / samples, y + (sy + 0.5) / samples
            if math.hypot(px - cx, py - cy) <= r:
                inside_disc += 1
                stem = abs(px - cx) <= 3.2 and cy - 16 <= py <= cy + 5
                dot = math.hypot(px - cx, py - (cy + 12)) <= 3.6
                if stem or dot:
                    inside_mark += 1
    n = samples * samples
    if inside_disc == 0:
        return (255, 255, 255, 0)
    colour = mix(NAVY, WHITE, inside_mark / inside_disc)
    return colour + (round(255 * inside_disc / n),)


if __name__ == '__main__':
    write_png(os.path.join(HERE, 'erro_fundo.png'), 479, 208, background)
    write_png(os.path.join(HERE, 'erro_icone.png'), 53, 57, icon)
