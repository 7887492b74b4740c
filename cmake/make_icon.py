#!/usr/bin/env python3
"""Assembles a Windows icon file from images of several sizes and depths.

Usage: make_icon.py OUT.ico ENTRY...
ENTRY is BITS:SIZE:FILE with BITS 24 or 32 and FILE the raw RGBA pixels of a
SIZE x SIZE image (ImageMagick's RGBA: format), or png:SIZE:FILE to store a
PNG file as it is (Windows reads PNG images of 256 x 256 and up).
"""
import struct
import sys


def mask_rows(rgba, size):
    """The 1-bit AND mask: set where the pixel is mostly transparent."""
    stride = (size + 31) // 32 * 4
    rows = []
    for y in reversed(range(size)):
        row = bytearray(stride)
        for x in range(size):
            if rgba[(y * size + x) * 4 + 3] < 128:
                row[x // 8] |= 0x80 >> (x % 8)
        rows.append(bytes(row))
    return b"".join(rows)


def color_rows(rgba, size, bits):
    """Bottom-up BGR or BGRA rows, each padded to four bytes."""
    rows = []
    for y in reversed(range(size)):
        row = bytearray()
        for x in range(size):
            r, g, b, a = rgba[(y * size + x) * 4:(y * size + x) * 4 + 4]
            if bits == 32:
                row += bytes((b, g, r, a))
            else:
                row += bytes((b, g, r) if a >= 128 else (0, 0, 0))
        row += bytes(-len(row) % 4)
        rows.append(bytes(row))
    return b"".join(rows)


def dib(rgba, size, bits):
    if len(rgba) != size * size * 4:
        sys.exit(f"make_icon: expected {size}x{size} RGBA pixels, got {len(rgba)} bytes")
    # An icon's header counts the colour rows and the mask rows together.
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, bits, 0, 0, 0, 0, 0, 0)
    return header + color_rows(rgba, size, bits) + mask_rows(rgba, size)


def main():
    out, entries = sys.argv[1], sys.argv[2:]
    images = []
    for entry in entries:
        kind, size, path = entry.split(":", 2)
        size = int(size)
        with open(path, "rb") as file:
            data = file.read()
        if kind == "png":
            images.append((size, 32, data))
        else:
            images.append((size, int(kind), dib(data, size, int(kind))))
    offset = 6 + 16 * len(images)
    directory = struct.pack("<HHH", 0, 1, len(images))
    for size, bits, data in images:
        side = size if size < 256 else 0  # 0 stands for 256
        directory += struct.pack("<BBBBHHII", side, side, 0, 0, 1, bits, len(data), offset)
        offset += len(data)
    with open(out, "wb") as file:
        file.write(directory + b"".join(data for _, _, data in images))


main()
