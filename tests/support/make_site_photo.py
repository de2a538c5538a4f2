#!/usr/bin/python3
"""Paints the small site photo of the example slope face, examples/site-photo.png: a 64 x 48 picture of
sky, a slope face with its concrete frames on vegetation, and the road at its foot, in flat colours
(the host tests look for these colours in the converted picture). Built byte by byte: an 8-bit RGB PNG.

    /usr/bin/python3 tests/support/make_site_photo.py [OUTPUT_FILE]
"""
import os
import struct
import sys
import zlib

WIDTH, HEIGHT = 64, 48
SKY = (135, 190, 235)
VEGETATION = (80, 140, 60)
FRAME = (205, 205, 195)
ROAD = (90, 90, 95)
ROAD_MARK = (250, 250, 250)
# Rows of the three bands, top row first.
SKY_ROWS = range(0, 14)
SLOPE_ROWS = range(14, 36)
ROAD_ROWS = range(36, 48)


def pixel(x, y):
    if y in SKY_ROWS:
        return SKY
    if y in SLOPE_ROWS:
        # The frames: beams every 7 rows and every 10 columns, over the vegetation.
        top = y - SLOPE_ROWS.start
        return FRAME if top % 7 == 3 or x % 10 == 4 else VEGETATION
    # The road's centre line, dashed.
    return ROAD_MARK if y == 41 and x % 12 < 6 else ROAD


def png_chunk(kind, data):
    body = kind + data
    return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xFFFFFFFF)


def site_photo():
    header = struct.pack('>IIBBBBB', WIDTH, HEIGHT, 8, 2, 0, 0, 0)
    raw = b''.join(b'\x00' + b''.join(bytes(pixel(x, y)) for x in range(WIDTH)) for y in range(HEIGHT))
    return (b'\x89PNG\r\n\x1a\n' + png_chunk(b'IHDR', header) + png_chunk(b'IDAT', zlib.compress(raw, 9)) +
            png_chunk(b'IEND', b''))


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    target = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, 'examples', 'site-photo.png')
    with open(target, 'wb') as out:
        out.write(site_photo())


if __name__ == '__main__':
    main()
