#!/usr/bin/env python3
"""Checks that screenshots show a drawn frame, not a blank or black one.

Usage: check_shot.py FILE.png [FILE.png ...]

A file passes when it decodes as a PNG and, of a 24 x 24 grid of sampled pixels, at least a
tenth are brighter than near-black and no one colour covers more than 95 %: a frame that shows
only the clear colour, or nothing at all, fails. Prints one FAIL line per
bad file and exits 1 when any file failed. Only the standard library is used (zlib decodes the
image data; the five PNG row filters are undone here).
"""
import struct
import sys
import zlib

GRID = 24            # samples per side
MIN_COLOURS = 2      # distinct sampled colours a drawn frame shows at least
MIN_LIT = 0.10       # share of samples that must be brighter than near-black
MAX_FLAT = 0.95      # share of samples one colour may cover at most


def decode(path):
    """Returns (width, height, rows of (r, g, b) tuples) or raises ValueError."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, idat, header = 8, [], None
    while pos + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
    if header is None:
        raise ValueError("no header")
    width, height, depth, colour, _, _, interlace = header
    channels = {0: 1, 2: 3, 4: 2, 6: 4}.get(colour)
    if depth != 8 or channels is None or interlace != 0:
        raise ValueError("unsupported PNG layout (depth %d, colour type %d)" % (depth, colour))
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        if kind == 2:  # the common filter, done in one pass
            line = bytearray([(a + b) & 0xFF for a, b in zip(line, previous)])
            kind = 0
        for i in range(stride if kind else 0):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                pred = left if pa <= pb and pa <= pc else (up if pb <= pc else corner)
                line[i] = (line[i] + pred) & 0xFF
        rows.append(line)
        previous = line
    def pixel(x, y):
        o = x * channels
        line = rows[y]
        if channels <= 2:
            return (line[o], line[o], line[o])
        return (line[o], line[o + 1], line[o + 2])
    return width, height, pixel


def check(path):
    try:
        width, height, pixel = decode(path)
    except (OSError, ValueError, zlib.error) as e:
        return "cannot read (%s)" % e
    samples = [pixel(min(width - 1, (2 * i + 1) * width // (2 * GRID)),
                     min(height - 1, (2 * j + 1) * height // (2 * GRID)))
               for j in range(GRID) for i in range(GRID)]
    colours = {}
    for s in samples:
        colours[s] = colours.get(s, 0) + 1
    lit = sum(1 for r, g, b in samples if max(r, g, b) > 24)
    if lit < MIN_LIT * len(samples):
        return "black frame (%d of %d samples lit)" % (lit, len(samples))
    if max(colours.values()) > MAX_FLAT * len(samples) or len(colours) < MIN_COLOURS:
        return "blank frame (%d distinct colours in %d samples)" % (len(colours), len(samples))
    return None


def main(paths):
    failed = False
    for path in paths:
        problem = check(path)
        if problem:
            print("FAIL: screenshot %s: %s" % (path, problem))
            failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
