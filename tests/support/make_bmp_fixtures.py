#!/usr/bin/python3
"""Writes the BMP pictures of tests/fixtures/images/ with nothing but the struct module, so that the
bitmap reader is checked against files it did not write itself. Run from anywhere:

    /usr/bin/python3 tests/support/make_bmp_fixtures.py

Each picture's pixels are listed here top row first, as the tests expect to see them drawn."""

import os
import struct

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures", "images")


def bmp(width, height, bits, table, rows, compression=0, size_image=None, clr_used=None):
    """A whole BMP file: 14-byte file header, 40-byte info header, colour table of (r, g, b), rows."""
    colour_table = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in table)
    data = rows
    if size_image is None:
        size_image = len(data) if compression else 0
    if clr_used is None:
        clr_used = len(table)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, compression, size_image, 0, 0, clr_used, 0)
    offset = 14 + len(info) + len(colour_table)
    header = struct.pack("<2sIHHI", b"BM", offset + len(data), 0, 0, offset)
    return header + info + colour_table + data


def plain_rows(width, bits, top_down_indexes):
    """Rows of indexes (or of (r, g, b) for 24 bits) packed bottom-up, each padded to 4 bytes."""
    out = b""
    for row in reversed(top_down_indexes):
        if bits == 24:
            packed = b"".join(struct.pack("<BBB", b, g, r) for (r, g, b) in row)
        else:
            value, count, packed = 0, 0, bytearray()
            for index in row:
                value = (value << bits) | index
                count += bits
                if count == 8:
                    packed.append(value)
                    value, count = 0, 0
            if count:
                packed.append(value << (8 - count))
            packed = bytes(packed)
        out += packed + b"\0" * (-len(packed) % 4)
    return out


def write(name, data):
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(data)


def main():
    os.makedirs(OUT, exist_ok=True)

    # 24 bits, 3 x 2, biSizeImage 0: rows of 9 bytes padded to 12.
    rgb = [[(255, 0, 0), (0, 255, 0), (0, 0, 255)],
           [(255, 255, 255), (0, 0, 0), (10, 20, 30)]]
    write("rgb24-3x2.bmp", bmp(3, 2, 24, [], plain_rows(3, 24, rgb)))

    # 8 bits with 20 colour entries (biClrUsed 20): pixel rows at offset 134.
    table20 = [(i * 10, 255 - i * 10, i * 5) for i in range(20)]
    write("indexed8-20colours.bmp",
          bmp(4, 3, 8, table20, plain_rows(4, 8, [[0, 1, 2, 3], [4, 5, 6, 7], [19, 18, 17, 16]])))

    # 4 bits, biClrUsed 0: the full table of 16 entries.
    table16 = [(i * 16, i * 8, 255 - i * 16) for i in range(16)]
    write("indexed4.bmp",
          bmp(5, 2, 4, table16, plain_rows(5, 4, [[0, 1, 2, 3, 4], [15, 14, 13, 12, 11]]), clr_used=0))

    # 1 bit, black and white.
    write("mono1.bmp", bmp(10, 2, 1, [(0, 0, 0), (255, 255, 255)],
                           plain_rows(10, 1, [[1, 0] * 5, [1] * 9 + [0]]), clr_used=0))

    # RLE8, 6 x 3, four colours. From the bottom: a run, three indexes as they are (padded), end of
    # row; a run over the whole row, end of row; a move of two pixels, a run of two, end of bitmap.
    table4 = [(0, 0, 0), (255, 0, 0), (0, 255, 0), (0, 0, 255)]
    rle8 = bytes([3, 1, 0, 3, 2, 3, 2, 0, 0, 0,
                  6, 3, 0, 0,
                  0, 2, 2, 0, 2, 2, 0, 1])
    write("rle8-6x3.bmp", bmp(6, 3, 8, table4, rle8, compression=1))

    # RLE4, 7 x 2, the 16 colours above. From the bottom: a run of four alternating 1 and 2, three
    # indexes as they are, end of row; a run of seven 5s, end of bitmap.
    rle4 = bytes([4, 0x12, 0, 3, 0x78, 0x90, 0, 0,
                  7, 0x55, 0, 1])
    write("rle4-7x2.bmp", bmp(7, 2, 4, table16, rle4, compression=2, clr_used=0))


if __name__ == "__main__":
    main()
