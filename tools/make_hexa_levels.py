#!/usr/bin/env python3
"""Makes the hexa puzzle's content: 240 levels and the hexagon sprites.

Levels: assets/resources/Levels/World_<w>/Level_<l>.json for 6 worlds x 40 levels, each a JSON
object with the strings "positions" and "pieces" (the format the game reads, described in
tilepuzzle/game_level.h). Every level is solvable by construction: the tool lays out a field,
cuts its slots into connected pieces and writes each piece's cells as its solution place.
Through a world the field grows, the pieces get larger, stones appear and, from the middle of
world 1 on, decoy pieces that the solution does not need. Tray places never overlap or touch.

Sprites: assets/resources/hexa/*.png, flat-topped hexagons of edge 42 (84 x 73 pixels, the
size a cell has on a 1080 x 1920 screen), antialiased by supersampling: seven piece colours of
the Okabe-Ito palette (told apart with every common colour-vision deficiency), the piece
shadow, the field cell and the layer under it, the tray cell, the stone, the match highlight
and the background pattern.

Python 3 standard library only; the output is the same on every run.

    python3 tools/make_hexa_levels.py [--out DIR]
"""
import argparse
import json
import math
import os
import random

from png_file import rgba_png

WORLDS = 6
LEVELS = 40
TRAY_COLS = 26
TRAY_ROWS = 15

EDGE = 42.0
WIDTH = 84.0
HEIGHT = 72.744


# ---- geometry (the same rules as the game's HexGeometry) ----

def neighbours(c, r):
    out = [(c, r - 1), (c, r + 1)]
    side = (r - 1, r) if c % 2 == 0 else (r, r + 1)
    for dc in (-1, 1):
        for rr in side:
            out.append((c + dc, rr))
    return out


def match_positions(offsets, anchor, target):
    """Cells a shape takes when its anchor (standing on `anchor`) is put on `target`."""
    d = target[0] - anchor[0]
    out = []
    for (oc, orow) in offsets:
        row = orow
        if d % 2 != 0 and oc % 2 != 0:
            row += -1 if target[0] % 2 == 0 else 1
        out.append((oc + target[0], row + target[1]))
    return out


def offsets_of(cells):
    a = cells[0]
    return [(c - a[0], r - a[1]) for (c, r) in cells]


def connected(cells):
    cells = set(cells)
    if not cells:
        return True
    start = next(iter(cells))
    seen = {start}
    todo = [start]
    while todo:
        cur = todo.pop()
        for n in neighbours(*cur):
            if n in cells and n not in seen:
                seen.add(n)
                todo.append(n)
    return len(seen) == len(cells)


# ---- one level ----

def difficulty(world, level):
    t = (level - 1) / (LEVELS - 1)
    cols = min(9, 3 + round(t * 4) + (world - 1) // 2)
    rows = min(7, 3 + round(t * 3) + (world - 1) // 3)
    cuts = int(t * 3) + (1 if world >= 2 else 0)
    stones = 0
    if t >= 0.25 or world >= 3:
        stones = int(t * 3) + (world - 1) // 3
    max_size = min(6, 3 + int(t * 2) + (1 if world >= 4 else 0))
    decoys = 0
    # From the middle of world 1 (level 20 of 40) on.
    if world > 1 or level >= LEVELS // 2:
        decoys = 1 + (1 if t > 0.5 else 0) + (1 if world >= 5 and t > 0.75 else 0)
    return cols, rows, cuts, stones, max_size, decoys


def make_field(rng, cols, rows, cuts, stones):
    cells = [(c, r) for c in range(cols) for r in range(rows)]
    # Nibble cells off the border for a less regular outline, keeping the field in one piece.
    for _ in range(cuts):
        border = [x for x in cells if len([n for n in neighbours(*x) if n in cells]) < 6]
        rng.shuffle(border)
        for x in border:
            rest = [y for y in cells if y != x]
            if connected(rest):
                cells = rest
                break
    stone_cells = []
    inner = [x for x in cells if x not in stone_cells]
    rng.shuffle(inner)
    for x in inner:
        if len(stone_cells) >= stones:
            break
        rest = [y for y in cells if y != x and y not in stone_cells]
        if connected(rest):
            stone_cells.append(x)
    slots = [x for x in cells if x not in stone_cells]
    return cells, set(stone_cells), slots


def cut_pieces(rng, slots, max_size):
    free = set(slots)
    pieces = []
    order = sorted(slots)
    rng.shuffle(order)
    for seed in order:
        if seed not in free:
            continue
        size = rng.randint(2, max_size)
        piece = [seed]
        free.discard(seed)
        while len(piece) < size:
            frontier = sorted({n for x in piece for n in neighbours(*x) if n in free})
            if not frontier:
                break
            pick = rng.choice(frontier)
            piece.append(pick)
            free.discard(pick)
        pieces.append(piece)
    # A lone cell joins a neighbouring piece when that one stays small enough.
    merged = True
    while merged:
        merged = False
        for p in pieces:
            if len(p) != 1:
                continue
            near = [q for q in pieces if q is not p and any(n in q for n in neighbours(*p[0]))]
            near = [q for q in near if len(q) < max_size + 1]
            if near:
                min(near, key=len).extend(p)
                pieces.remove(p)
                merged = True
                break
    return [sorted(p) for p in pieces]


def same_shape(a, b):
    return len(a) == len(b) and match_positions(offsets_of(a), a[0], b[0]) == b


def make_decoy(rng, pieces, cols, rows):
    for _ in range(200):
        size = rng.randint(2, 4)
        start = (rng.randrange(cols), rng.randrange(rows))
        cells = [start]
        while len(cells) < size:
            frontier = sorted({n for x in cells for n in neighbours(*x)
                               if n not in cells and 0 <= n[0] < cols and 0 <= n[1] < rows})
            cells.append(rng.choice(frontier))
        cells = sorted(cells)
        if not any(same_shape(cells, p) for p in pieces):
            return cells
    return None


def place_in_tray(rng, shapes):
    used = set()
    blocked = set()
    places = []
    for cells in shapes:
        offs = offsets_of(cells)
        found = None
        for tr in range(TRAY_ROWS - 1, -1, -1):
            for tc in range(TRAY_COLS):
                spot = match_positions(offs, cells[0], (tc, tr))
                if all(0 <= c < TRAY_COLS and 0 <= r < TRAY_ROWS and (c, r) not in blocked for c, r in spot):
                    found = (tc, tr), spot
                    break
            if found:
                break
        if not found:
            raise RuntimeError("tray too small")
        places.append(found[0])
        for x in found[1]:
            used.add(x)
            blocked.add(x)
            blocked.update(neighbours(*x))
    return places


def make_level(world, level):
    rng = random.Random(f"hexa-level-{world}-{level}")
    cols, rows, cuts, stones, max_size, decoys = difficulty(world, level)
    cells, stone_cells, slots = make_field(rng, cols, rows, cuts, stones)
    pieces = cut_pieces(rng, slots, max_size)
    entries = [(p, False) for p in pieces]
    for _ in range(decoys):
        d = make_decoy(rng, pieces, cols, rows)
        if d:
            entries.append((d, True))
    rng.shuffle(entries)
    places = place_in_tray(rng, [e[0] for e in entries])
    positions = "".join(f"{c},{r}|" if (c, r) not in stone_cells else f"{c},{r},1|" for c, r in cells)
    parts = []
    for (cells_, extra), (tc, tr) in zip(entries, places):
        text = "-".join(f"{c},{r}" for c, r in cells_) + f"-{tc},{tr}"
        if extra:
            text += "-r"
        parts.append(text + "|")
    check_level(slots, entries)
    return {"positions": positions, "pieces": "".join(parts)}


def check_level(slots, entries):
    covered = sorted(x for cells, extra in entries if not extra for x in cells)
    assert covered == sorted(slots), "the pieces do not cover the field exactly once"
    for cells, _ in entries:
        assert cells == sorted(cells) and connected(cells)


# ---- sprites ----

def png(path, w, h, pixels):
    raw = b"".join(b"\x00" + bytes(pixels[y * w * 4:(y + 1) * w * 4]) for y in range(h))
    with open(path, "wb") as f:
        f.write(rgba_png(w, h, raw))


def inside_hex(x, y, cx, cy, edge):
    """Flat-topped hexagon of edge `edge` centred at (cx, cy)."""
    dx, dy = abs(x - cx), abs(y - cy)
    h = edge * math.sqrt(3) / 2
    return dy <= h and dx <= edge - dy / math.sqrt(3)


def hex_distance(x, y, cx, cy, edge):
    """How far inside the hexagon the point lies (negative outside), in pixels."""
    dx, dy = abs(x - cx), abs(y - cy)
    h = edge * math.sqrt(3) / 2
    d1 = h - dy
    d2 = (edge - dx) * math.sqrt(3) / 2 - dy / 2
    return min(d1, d2)


def draw(w, h, shade, ss=4):
    """shade(x, y) -> (r, g, b, a) floats in 0..1 or None; supersampled ss x ss per pixel."""
    px = []
    for j in range(h):
        for i in range(w):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sj in range(ss):
                for si in range(ss):
                    x = i + (si + 0.5) / ss
                    y = j + (sj + 0.5) / ss
                    c = shade(x, y)
                    if c:
                        a = c[3]
                        acc[0] += c[0] * a
                        acc[1] += c[1] * a
                        acc[2] += c[2] * a
                        acc[3] += a
            n = ss * ss
            a = acc[3] / n
            if a > 0:
                rgb = [acc[k] / acc[3] for k in range(3)]
            else:
                rgb = [0, 0, 0]
            px.extend(int(round(max(0, min(1, v)) * 255)) for v in rgb + [a])
    return px


def hex_sprite(fill, inset=2.0, bevel=True, border=None, speckle=None):
    w, h = 84, 73
    cx, cy = w / 2, h / 2
    edge = EDGE - inset

    def shade(x, y):
        d = hex_distance(x, y, cx, cy, edge)
        if d < 0:
            return None
        r, g, b, a = fill
        if bevel:
            # Light from the top: a brighter rim above, a darker one below.
            rim = max(0.0, 1 - d / 6)
            up = (cy - y) / (edge * math.sqrt(3) / 2)
            k = 1 + 0.28 * rim * up
            r, g, b = r * k, g * k, b * k
        if border and d < border[0]:
            r, g, b, a = border[1]
        if speckle and speckle(x, y):
            r, g, b = r * 0.8, g * 0.8, b * 0.8
        return (r, g, b, a)

    return w, h, draw(w, h, shade)


def rgb(hexcode, a=1.0):
    return (int(hexcode[0:2], 16) / 255, int(hexcode[2:4], 16) / 255, int(hexcode[4:6], 16) / 255, a)


# Okabe-Ito, without its black.
PIECE_COLOURS = ["E69F00", "56B4E9", "009E73", "F0E442", "0072B2", "D55E00", "CC79A7"]


def make_sprites(out):
    os.makedirs(out, exist_ok=True)
    sprites = {}
    for i, code in enumerate(PIECE_COLOURS):
        sprites[f"tile_{i}"] = hex_sprite(rgb(code), border=(2.0, rgb("FFFFFF", 0.55)))
    sprites["shadow"] = hex_sprite((0.0, 0.0, 0.0, 0.35), bevel=False)
    sprites["field"] = hex_sprite((1.0, 1.0, 1.0, 0.16), inset=3, bevel=False, border=(2.0, (1.0, 1.0, 1.0, 0.35)))
    sprites["field_under"] = hex_sprite(rgb("0B2E36", 0.85), inset=-4, bevel=False)
    sprites["tray"] = hex_sprite((1.0, 1.0, 1.0, 0.12), inset=3, bevel=False, border=(3.0, (1.0, 1.0, 1.0, 0.28)))
    rng = random.Random("stone")
    dots = [(rng.uniform(10, 74), rng.uniform(8, 65), rng.uniform(2, 5)) for _ in range(14)]
    sprites["stone"] = hex_sprite(rgb("8A8F96"), border=(2.5, rgb("5C6168")),
                                  speckle=lambda x, y: any((x - a) ** 2 + (y - b) ** 2 < s * s for a, b, s in dots))
    sprites["highlight"] = hex_sprite((1.0, 1.0, 1.0, 0.5), inset=3, bevel=False, border=(4.0, (1.0, 1.0, 1.0, 0.9)))

    # Background pattern: one faint hexagon outline per 126 x 146 tile, tiling seamlessly.
    gw, gh = 126, 146

    def grid(x, y):
        best = -1e9
        for (cx, cy) in ((0, 0), (gw, 0), (0, gh), (gw, gh), (gw / 2, gh / 2)):
            best = max(best, hex_distance(x, y, cx, cy, 40))
        if 0 <= best < 2.5:
            return (1.0, 1.0, 1.0, 0.07)
        return None

    sprites["grid"] = (gw, gh, draw(gw, gh, grid, ss=3))
    for name, (w, h, px) in sprites.items():
        png(os.path.join(out, name + ".png"), w, h, px)
    return sorted(sprites)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default_out = os.path.join(here, "..", "assets", "resources")
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=default_out)
    ap.add_argument("--no-sprites", action="store_true")
    args = ap.parse_args()
    seen = set()
    largest = (0, None)
    for w in range(1, WORLDS + 1):
        folder = os.path.join(args.out, "Levels", f"World_{w}")
        os.makedirs(folder, exist_ok=True)
        for l in range(1, LEVELS + 1):
            lv = make_level(w, l)
            key = (lv["positions"], lv["pieces"])
            assert key not in seen, f"level {w}-{l} repeats an earlier one"
            seen.add(key)
            cells = lv["positions"].count("|")
            if cells > largest[0]:
                largest = (cells, f"{w}-{l}")
            with open(os.path.join(folder, f"Level_{l}.json"), "w") as f:
                json.dump(lv, f, separators=(",", ":"))
                f.write("\n")
    print(f"{len(seen)} levels; the largest field is level {largest[1]} with {largest[0]} cells")
    if not args.no_sprites:
        names = make_sprites(os.path.join(args.out, "hexa"))
        print("sprites:", " ".join(names))


if __name__ == "__main__":
    main()
