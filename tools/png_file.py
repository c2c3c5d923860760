"""An 8-bit RGBA PNG from the standard library alone, for the tools that draw the game's pictures."""
import struct
import zlib


def rgba_png(w, h, rows):
    """The bytes of a w x h RGBA PNG whose image data is `rows`: h scanlines, each a filter byte
    (0, none) followed by w RGBA pixels. Compressed at level 9, so a tool's output stays the same
    bytes from run to run."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
