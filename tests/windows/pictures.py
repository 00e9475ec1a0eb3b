#!/usr/bin/env python3
"""Compares a window's screenshot with graph2d-render's picture, pixel for pixel.

usage: pictures.py SCREENSHOT.xwd RENDER.png K
       pictures.py CLIPBOARD.bmp RENDER.png 1

The screenshot is xwd's dump of the window (24-bit TrueColor), or the picture
the clipboard holds, which must be an 8-bit BMP with a 256-colour table; its top-left
500*K x 500*K pixels must equal the renderer's 8-bit indexed PNG with each
pixel repeated K x K times. Exit status 0 when equal, 1 when not (the number
of differing pixels is printed), 2 on a file that cannot be read. Only the
standard library: neither file needs an image toolkit.
"""
import struct
import sys
import zlib


def read_png_rgb(path):
    """The indexed PNG's pixels as rows of (r, g, b)."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    position, palette, compressed = 8, None, b""
    while position < len(data):
        (length,) = struct.unpack(">I", data[position:position + 4])
        kind = data[position + 4:position + 8]
        body = data[position + 8:position + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour != 3:
                raise ValueError(f"{path}: not an 8-bit indexed PNG")
        elif kind == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b"IDAT":
            compressed += body
        position += 12 + length
    raw = zlib.decompress(compressed)
    rows, previous, stride = [], bytearray(width), width + 1
    for y in range(height):
        kind, line = raw[y * stride], bytearray(raw[y * stride + 1:(y + 1) * stride])
        for x in range(width):
            left = line[x - 1] if x > 0 else 0
            up = previous[x]
            corner = previous[x - 1] if x > 0 else 0
            if kind == 1:
                line[x] = (line[x] + left) & 255
            elif kind == 2:
                line[x] = (line[x] + up) & 255
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 255
            elif kind == 4:
                guess = left + up - corner
                nearest = min((abs(guess - left), 0, left), (abs(guess - up), 1, up),
                              (abs(guess - corner), 2, corner))[2]
                line[x] = (line[x] + nearest) & 255
        rows.append([palette[index] for index in line])
        previous = line
    return rows


def read_xwd_rgb(path):
    """The xwd dump's pixels as rows of (r, g, b)."""
    data = open(path, "rb").read()
    fields = struct.unpack(">25I", data[:100])
    header_size, width, height = fields[0], fields[4], fields[5]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    masks, colours = fields[14:17], fields[19]
    if bits_per_pixel != 32:
        raise ValueError(f"{path}: {bits_per_pixel} bits per pixel, not 32")
    start = header_size + 12 * colours
    order = "<" if byte_order == 0 else ">"
    shifts = [(mask & -mask).bit_length() - 1 for mask in masks]
    rows = []
    for y in range(height):
        line = data[start + y * bytes_per_line:start + y * bytes_per_line + 4 * width]
        values = struct.unpack(f"{order}{width}I", line)
        rows.append([tuple((value & mask) >> shift for mask, shift in zip(masks, shifts))
                     for value in values])
    return rows


def read_bmp_rgb(path):
    """An 8-bit BMP's pixels, through its colour table, as rows of (r, g, b)."""
    data = open(path, "rb").read()
    (offset,) = struct.unpack("<I", data[10:14])
    header = struct.unpack("<IiiHHIIiiII", data[14:54])
    width, height, bits, colours = header[1], header[2], header[4], header[9]
    if bits != 8 or colours not in (0, 256):
        raise ValueError(f"{path}: {bits} bits per pixel and {colours} colours, not 8 and 256")
    table = data[14 + header[0]:14 + header[0] + 4 * 256]
    palette = [(table[i + 2], table[i + 1], table[i]) for i in range(0, len(table), 4)]
    stride = (width + 3) & ~3
    rows = [[palette[index] for index in data[offset + y * stride:offset + y * stride + width]]
            for y in range(abs(height))]
    # A positive height stores the bottom row first.
    return rows[::-1] if height > 0 else rows


def main():
    if len(sys.argv) != 4:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    try:
        with open(sys.argv[1], "rb") as file:
            bitmap = file.read(2) == b"BM"
        shown = read_bmp_rgb(sys.argv[1]) if bitmap else read_xwd_rgb(sys.argv[1])
        expected = read_png_rgb(sys.argv[2])
    except (OSError, ValueError, zlib.error, struct.error) as fault:
        print(f"pictures.py: {fault}", file=sys.stderr)
        return 2
    k = int(sys.argv[3])
    size = len(expected) * k
    if len(shown) < size or len(shown[0]) < size:
        print(f"the window is {len(shown[0])}x{len(shown)}, smaller than {size}x{size}")
        return 1
    differing = sum(1 for y in range(size) for x in range(size)
                    if shown[y][x] != expected[y // k][x // k])
    print(f"{differing} pixels differ")
    return 0 if differing == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
