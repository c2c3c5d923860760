#!/usr/bin/env python3
"""Reads the puzzle scene out of the last `dump` in a script's output and answers for the
hexa-puzzle script:

    hexa_drags.py OUT LEVEL.json drags [ID ...]   drag lines putting those pieces (default:
                                                  every real piece in the tray) at their
                                                  solution places
    hexa_drags.py OUT LEVEL.json counts           "<pieces on the field> <pieces in the tray>"
    hexa_drags.py OUT LEVEL.json ghosts           how many hint ghosts are shown
    hexa_drags.py OUT LEVEL.json hints            the hint count on the hint button

Points are screenshot pixels (y down). The drag presses the piece's anchor tile and ends where
the anchor comes over its slot: a lifted piece rises so its lowest tile stands 1.3 world units
(130 pixels on a 1080 x 1920 screen) above where the finger pressed it.
"""
import json
import re
import sys

LIFT = 130
LINE = re.compile(r"^(\d+) (\S+)(.*?)(?: \[([-\d.]+),([-\d.]+) ([-\d.]+)x([-\d.]+)\])?$")


def last_dump(path):
    blocks, cur = [], None
    for line in open(path, encoding="utf-8"):
        line = line.rstrip("\n")
        if line.startswith("0 ScreenFaderCanvas"):
            cur = []
            blocks.append(cur)
        if cur is not None:
            m = LINE.match(line)
            if m:
                depth, name, rest = int(m.group(1)), m.group(2), m.group(3)
                centre = None
                if m.group(4):
                    x, y, w, h = (float(m.group(k)) for k in range(4, 8))
                    centre = (x + w / 2, y + h / 2)
                cur.append((depth, name, rest, centre))
    if not blocks:
        sys.exit("no dump in " + path)
    return blocks[-1]


def children(nodes, index):
    """Indexes of the direct children of nodes[index]."""
    depth = nodes[index][0]
    out = []
    for k in range(index + 1, len(nodes)):
        if nodes[k][0] <= depth:
            break
        if nodes[k][0] == depth + 1:
            out.append(k)
    return out


def find(nodes, name):
    for k, n in enumerate(nodes):
        if n[1] == name:
            return k
    sys.exit("no node " + name)


def pieces_in(nodes, container):
    """(anchor centre, tile centres) of each piece under the container, in order."""
    out = []
    for p in children(nodes, find(nodes, container)):
        tiles = [nodes[t][3] for t in children(nodes, p) if nodes[t][1] == "TileNormal(Clone)"]
        out.append(tiles)
    return out


def level_pieces(level):
    out = []
    for entry in [e for e in level["pieces"].split("|") if e]:
        parts = entry.split("-")
        extra = parts[-1] == "r"
        if extra:
            parts = parts[:-1]
        cells = [tuple(int(v) for v in p.split(",")[:2]) for p in parts[:-1]]
        out.append((cells, extra))
    return out


def slot_centres(nodes, level):
    cells = [e.split(",") for e in level["positions"].split("|") if e]
    slots = [(int(c[0]), int(c[1])) for c in cells if len(c) == 2]
    field = [nodes[k][3] for k in children(nodes, find(nodes, "BackgroundTiles"))
             if nodes[k][1] == "TileBackground(Clone)"]
    return dict(zip(slots, field))


def main():
    out, level_path, mode = sys.argv[1:4]
    args = sys.argv[4:]
    nodes = last_dump(out)
    level = json.load(open(level_path))
    pieces = level_pieces(level)
    if mode == "hints":
        for n in nodes:
            m = re.search(r'"Hint \((-?\d+)\)"', n[2])
            if m:
                print(m.group(1))
                return
        sys.exit("no hint button")
    if mode == "ghosts":
        print(len(children(nodes, find(nodes, "HintPieces"))))
        return
    tray = pieces_in(nodes, "PiecesBottom")
    field = pieces_in(nodes, "Pieces")
    if mode == "counts":
        print(f"{len(field)} {len(tray)}")
        return
    if mode == "drags":
        slots = slot_centres(nodes, level)
        ids = [int(a) for a in args] or [k for k, (_, extra) in enumerate(pieces) if not extra]
        if len(tray) != len(pieces):
            sys.exit("drags want every piece in the tray")
        for pid in ids:
            tiles = tray[pid]
            ax, ay = tiles[0]
            lowest = max(y for _, y in tiles)
            tx, ty = slots[pieces[pid][0][0]]
            ex, ey = tx, ty + LIFT + lowest - ay
            print(f"drag {ax:.1f} {ay:.1f} {ex:.1f} {ey:.1f} 0.3")
            print("wait 0.8")
        return
    sys.exit("unknown mode " + mode)


if __name__ == "__main__":
    main()
