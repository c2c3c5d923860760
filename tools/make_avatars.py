#!/usr/bin/env python3
"""Draws the avatar pictures of the journal's avatar chooser (resources/avatars/avatar_N.png).

Python 3 standard library only: each avatar is a round badge with a simple animal face made of
circles (ears, head, eyes, muzzle, nose), drawn with 4x4 supersampling and written as an RGBA
PNG. The output is byte-identical on every run.
"""
import os

from png_file import rgba_png

SIZE = 160
SS = 4  # samples per pixel and axis

# (badge colour, fur colour, ear shape) per avatar; shapes: "round" ears or "pointed" ones.
AVATARS = [
    ((0.26, 0.63, 0.78), (0.93, 0.62, 0.27), "pointed"),  # fox on blue
    ((0.36, 0.72, 0.33), (0.55, 0.38, 0.25), "round"),    # bear on green
    ((0.98, 0.62, 0.16), (0.60, 0.60, 0.64), "pointed"),  # cat on orange
    ((0.86, 0.30, 0.27), (0.95, 0.92, 0.86), "round"),    # panda-ish on red
    ((0.55, 0.40, 0.75), (0.98, 0.80, 0.35), "round"),    # lion cub on purple
    ((0.12, 0.38, 0.43), (0.85, 0.70, 0.55), "pointed"),  # dog on teal
]


def inside_circle(x, y, cx, cy, r):
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def inside_triangle(x, y, a, b, c):
    def side(p, q):
        return (x - q[0]) * (p[1] - q[1]) - (p[0] - q[0]) * (y - q[1])
    d1, d2, d3 = side(a, b), side(b, c), side(c, a)
    neg = d1 < 0 or d2 < 0 or d3 < 0
    pos = d1 > 0 or d2 > 0 or d3 > 0
    return not (neg and pos)


def colour_at(x, y, badge, fur, ears):
    """The colour (r, g, b, a) of one sample, in design units 0..1 with y down."""
    dark = (0.20, 0.16, 0.13)
    light = tuple(min(1.0, c * 0.45 + 0.55) for c in fur)
    if not inside_circle(x, y, 0.5, 0.5, 0.49):
        return None
    out = badge
    if ears == "round":
        if inside_circle(x, y, 0.28, 0.30, 0.12) or inside_circle(x, y, 0.72, 0.30, 0.12):
            out = fur
    else:
        if inside_triangle(x, y, (0.18, 0.48), (0.24, 0.14), (0.44, 0.32)) or \
           inside_triangle(x, y, (0.82, 0.48), (0.76, 0.14), (0.56, 0.32)):
            out = fur
    if inside_circle(x, y, 0.5, 0.56, 0.28):
        out = fur
    if inside_circle(x, y, 0.5, 0.68, 0.14):
        out = light
    if inside_circle(x, y, 0.40, 0.50, 0.035) or inside_circle(x, y, 0.60, 0.50, 0.035):
        out = dark
    if inside_circle(x, y, 0.5, 0.63, 0.04):
        out = dark
    return out


def draw(badge, fur, ears):
    rows = []
    for py in range(SIZE):
        row = bytearray([0])  # filter: none
        for px in range(SIZE):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SS):
                for sx in range(SS):
                    x = (px + (sx + 0.5) / SS) / SIZE
                    y = (py + (sy + 0.5) / SS) / SIZE
                    c = colour_at(x, y, badge, fur, ears)
                    if c is None:
                        continue
                    acc[0] += c[0]
                    acc[1] += c[1]
                    acc[2] += c[2]
                    acc[3] += 1
            n = SS * SS
            a = acc[3] / n
            if acc[3] > 0:
                rgb = [acc[i] / acc[3] for i in range(3)]
            else:
                rgb = [0, 0, 0]
            row += bytes([round(rgb[0] * 255), round(rgb[1] * 255), round(rgb[2] * 255), round(a * 255)])
        rows.append(bytes(row))
    return b"".join(rows)


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "resources", "avatars")
    os.makedirs(out, exist_ok=True)
    for i, (badge, fur, ears) in enumerate(AVATARS):
        with open(os.path.join(out, "avatar_%d.png" % i), "wb") as f:
            f.write(rgba_png(SIZE, SIZE, draw(badge, fur, ears)))


if __name__ == "__main__":
    main()
