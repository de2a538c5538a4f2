#!/usr/bin/python3
"""Writes the picture files of tests/fixtures/images: small PNG and BMP files built byte by byte here,
JPEG files made from PPM/PGM pictures with cjpeg (Debian package libjpeg-turbo-progs), and damaged copies
of them. The pixels are those the picture tests check.

    /usr/bin/python3 tests/support/make_image_fixtures.py [OUTPUT_FOLDER]
"""
import os
import struct
import subprocess
import sys
import tempfile
import zlib

# 3 x 2 pixels, top row first, (red, green, blue).
RGB_3X2 = [[(255, 0, 0), (0, 255, 0), (0, 0, 255)],
           [(10, 20, 30), (40, 50, 60), (255, 255, 255)]]
# 2 x 2 pixels with opacity, top row first, (red, green, blue, alpha).
RGBA_2X2 = [[(255, 0, 0, 255), (0, 255, 0, 128)],
            [(0, 0, 255, 0), (200, 100, 50, 64)]]
# The four solid 8 x 8 quarters of the 16 x 16 JPEG: top left, top right, bottom left, bottom right.
QUARTERS = [(200, 40, 40), (40, 200, 40), (40, 40, 200), (220, 220, 60)]


def png_chunk(kind, data):
    body = kind + data
    return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xFFFFFFFF)


def png(width, height, colour_type, rows, extra_chunks=b''):
    """rows: the bytes of each row without the filter byte."""
    header = struct.pack('>IIBBBBB', width, height, 8, colour_type, 0, 0, 0)
    raw = b''.join(b'\x00' + row for row in rows)
    return (b'\x89PNG\r\n\x1a\n' + png_chunk(b'IHDR', header) + extra_chunks +
            png_chunk(b'IDAT', zlib.compress(raw, 9)) + png_chunk(b'IEND', b''))


def bmp_24(pixels):
    """A bottom-up 24-bit BMP with a 40-byte information header."""
    height, width = len(pixels), len(pixels[0])
    stride = (width * 3 + 3) // 4 * 4
    rows = b''
    for row in reversed(pixels):
        data = b''.join(bytes((b, g, r)) for r, g, b in row)
        rows += data + b'\x00' * (stride - len(data))
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    offset = 14 + len(info)
    return struct.pack('<2sIHHI', b'BM', offset + len(rows), 0, 0, offset) + info + rows


def bmp_8_top_down(indexes, palette):
    """A top-down 8-bit BMP whose colour table holds only the entries given."""
    height, width = len(indexes), len(indexes[0])
    stride = (width + 3) // 4 * 4
    rows = b''.join(bytes(row) + b'\x00' * (stride - width) for row in indexes)
    table = b''.join(bytes((b, g, r, 0)) for r, g, b in palette)
    info = struct.pack('<IiiHHIIiiII', 40, width, -height, 1, 8, 0, 0, 0, 0, len(palette), 0)
    offset = 14 + len(info) + len(table)
    return struct.pack('<2sIHHI', b'BM', offset + len(rows), 0, 0, offset) + info + table + rows


def cjpeg(ppm, arguments):
    with tempfile.NamedTemporaryFile(suffix='.pnm') as source:
        source.write(ppm)
        source.flush()
        return subprocess.run(['cjpeg'] + arguments + [source.name], check=True, capture_output=True).stdout


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', 'fixtures', 'images')
    os.makedirs(out, exist_ok=True)
    files = {}

    rgb = png(3, 2, 2, [b''.join(bytes(p) for p in row) for row in RGB_3X2])
    files['rgb_3x2.png'] = rgb
    files['rgba_2x2.png'] = png(2, 2, 6, [b''.join(bytes(p) for p in row) for row in RGBA_2X2])
    # Colour type 3: the palette holds the 3 x 2 picture's six colours in reading order.
    palette = png_chunk(b'PLTE', b''.join(bytes(p) for row in RGB_3X2 for p in row))
    files['palette_3x2.png'] = png(3, 2, 3, [bytes((0, 1, 2)), bytes((3, 4, 5))], palette)
    # Cut inside the image data; and one byte of the image data changed, so that its checksum fails.
    idat = rgb.index(b'IDAT')
    files['truncated.png'] = rgb[:idat + 10]
    damaged = bytearray(rgb)
    damaged[idat + 6] ^= 0x55
    files['bad_checksum.png'] = bytes(damaged)
    # A sound header of 20000 x 20000 pixels (above the picture limit) before a few bytes of data.
    files['huge_header.png'] = (b'\x89PNG\r\n\x1a\n' +
                                png_chunk(b'IHDR', struct.pack('>IIBBBBB', 20000, 20000, 8, 2, 0, 0, 0)) +
                                png_chunk(b'IDAT', zlib.compress(b'\x00' * 64)) + png_chunk(b'IEND', b''))

    files['rgb_3x2.bmp'] = bmp_24(RGB_3X2)
    files['palette_3x2_top_down.bmp'] = bmp_8_top_down([[0, 1, 2], [3, 4, 5]],
                                                      [p for row in RGB_3X2 for p in row])
    # A header of 20000 x 20000 pixels at 24 bits whose file holds a few bytes of rows.
    huge = bytearray(bmp_24(RGB_3X2))
    struct.pack_into('<ii', huge, 18, 20000, 20000)
    files['huge_header.bmp'] = bytes(huge)
    files['truncated.bmp'] = files['rgb_3x2.bmp'][:-7]

    quarters = b''
    for y in range(16):
        for x in range(16):
            quarters += bytes(QUARTERS[(y // 8) * 2 + x // 8])
    blocks = cjpeg(b'P6 16 16 255\n' + quarters, ['-quality', '100', '-sample', '1x1'])
    files['blocks_16x16.jpg'] = blocks
    files['grey_8x8.jpg'] = cjpeg(b'P5 8 8 255\n' + bytes([90] * 64), ['-quality', '100', '-grayscale'])
    files['progressive_16x16.jpg'] = cjpeg(b'P6 16 16 255\n' + quarters,
                                           ['-quality', '100', '-sample', '1x1', '-progressive'])
    files['truncated.jpg'] = blocks[:len(blocks) // 2]

    for name, data in sorted(files.items()):
        with open(os.path.join(out, name), 'wb') as f:
            f.write(data)
        print(name, len(data))


if __name__ == '__main__':
    main()
