#!/usr/bin/env python3
"""Draws the toolbar strip and the program icon as small PNG files (16-colour palette art).

Run from the repository root: python3 scripts/draw-images.py. The pictures are kept in
resources/images/; this script is how they were made, so they can be changed in one place.
"""
import struct
import zlib

# The classic 16-colour palette.
PALETTE = {
    ".": None,  # transparent
    "k": (0, 0, 0), "r": (128, 0, 0), "g": (0, 128, 0), "y": (128, 128, 0),
    "b": (0, 0, 128), "m": (128, 0, 128), "c": (0, 128, 128), "s": (192, 192, 192),
    "d": (128, 128, 128), "R": (255, 0, 0), "G": (0, 255, 0), "Y": (255, 255, 0),
    "B": (0, 0, 255), "M": (255, 0, 255), "C": (0, 255, 255), "w": (255, 255, 255),
}


def write_png(path, rows):
    height = len(rows)
    width = len(rows[0])
    raw = bytearray()
    for row in rows:
        assert len(row) == width, (path, row)
        raw.append(0)
        for ch in row:
            rgb = PALETTE[ch]
            raw.extend((0, 0, 0, 0) if rgb is None else (*rgb, 255))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


# Six 16 x 15 images: New, Cut, Copy, Paste, Print, About.
NEW = [
    "................",
    "...kkkkkkk......",
    "...kwwwwwkk.....",
    "...kwwwwwkwk....",
    "...kwwwwwkkkk...",
    "...kwwwwwwwwk...",
    "...kwwwwwwwwk...",
    "...kwwwwwwwwk...",
    "...kwwwwwwwwk...",
    "...kwwwwwwwwk...",
    "...kwwwwwwwwk...",
    "...kwwwwwwwwk...",
    "...kwwwwwwwwk...",
    "...kkkkkkkkkk...",
    "................",
]
CUT = [
    "................",
    "....k.....k.....",
    "....k.....k.....",
    "....k.....k.....",
    "....kk...kk.....",
    ".....k...k......",
    ".....kk.kk......",
    "......kkk.......",
    ".......k........",
    "......bkb.......",
    "....bbb.bbb.....",
    "...b..b.b..b....",
    "...b..b.b..b....",
    "...b..b.b..b....",
    "....bb...bb.....",
]
COPY = [
    "................",
    "kkkkkk..........",
    "kwwwwkk.........",
    "kwkkwkwk........",
    "kwwwwkkkk.......",
    "kwkkkkkkkkk.....",
    "kwwwwkwwwwkk....",
    "kwkkkkwkkwkwk...",
    "kwwwwkwwwwkkkk..",
    "kkkkkkwkkkkkwk..",
    "......wwwwwwwk..",
    "......wkkkkkwk..",
    "......wwwwwwwk..",
    "......kkkkkkkk..",
    "................",
]
PASTE = [
    "....kkkk........",
    ".kkkkyykkkk.....",
    "kyyykkkkyyyk....",
    "kyykwwwwkyyk....",
    "kyykkkkkkyyk....",
    "kyyyyyyyyyyk....",
    "kyyyykkkkkkk....",
    "kyyyykwwwwwkk...",
    "kyyyykwkkkwkwk..",
    "kyyyykwwwwwkkkk.",
    "kyyyykwkkkkkkwk.",
    "kyyyykwwwwwwwwk.",
    "kyyyykwkkkkkkwk.",
    ".kkkkkwwwwwwwwk.",
    "......kkkkkkkkk.",
]
PRINT = [
    "................",
    "....kkkkkkkk....",
    "....kwwwwwwk....",
    "....kwkkkkwk....",
    "....kwwwwwwk....",
    "..kkkkkkkkkkkk..",
    ".kssssssssssssk.",
    ".ksssssssssGGsk.",
    ".kssssssssssssk.",
    ".kkkkkkkkkkkkkk.",
    ".kssswwwwwwsssk.",
    "..kkkwkkkkwkkk..",
    "....kwwwwwwk....",
    "....kkkkkkkk....",
    "................",
]
ABOUT = [
    "................",
    "......kkkk......",
    "....kkBBBBkk....",
    "...kBBBwwBBBk...",
    "..kBBBBwwBBBBk..",
    "..kBBBBBBBBBBk..",
    ".kBBBBwwwBBBBBk.",
    ".kBBBBBwwBBBBBk.",
    ".kBBBBBwwBBBBBk.",
    "..kBBBBwwBBBBk..",
    "..kBBBwwwwBBBk..",
    "...kBBBBBBBBk...",
    "....kkBBBBkk....",
    "......kkkk......",
    "................",
]

strip = [NEW[i] + CUT[i] + COPY[i] + PASTE[i] + PRINT[i] + ABOUT[i] for i in range(15)]
write_png("resources/images/toolbar.png", strip)

# The icon: a brindled cove, a bay of water under a striped headland.
ICON16 = [
    "................",
    ".....kkkkkk.....",
    "...kkyrYyrYkk...",
    "..kyrYyrYyrYyk..",
    ".kYyrYyrYyrYyrk.",
    ".kyrYyrYyrYyrYk.",
    "kYyrYkkkkkkyrYyk",
    "kyrYk......kYyrk",
    "kYyk.CCCCCC.kyrk",
    "kyk.CBCCBCCC.kYk",
    "kk.CCCCBCCBCC.kk",
    "k.BCCBCCCCBCCB.k",
    "k.BBBBBBBBBBBB.k",
    ".kBBBBBBBBBBBBk.",
    "..kkkkkkkkkkkk..",
    "................",
]


def scale(rows, n):
    out = []
    for row in rows:
        wide = "".join(ch * n for ch in row)
        out.extend([wide] * n)
    return out


def write_svg(path, rows):
    """The same picture as squares on a 16 x 16 grid, one rectangle per run of a colour."""
    size = len(rows)
    parts = []
    for y, row in enumerate(rows):
        x = 0
        while x < len(row):
            ch = row[x]
            run = 1
            while x + run < len(row) and row[x + run] == ch:
                run += 1
            rgb = PALETTE[ch]
            if rgb is not None:
                parts.append('<rect x="%d" y="%d" width="%d" height="1" fill="#%02x%02x%02x"/>'
                             % (x, y, run, *rgb))
            x += run
    with open(path, "w") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n')
        f.write('<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" '
                'viewBox="0 0 %d %d" shape-rendering="crispEdges">\n' % (size, size))
        f.write("<title>Brindlecove</title>\n")
        for part in parts:
            f.write(part + "\n")
        f.write("</svg>\n")


write_png("resources/images/icon16.png", ICON16)
write_png("resources/images/icon32.png", scale(ICON16, 2))
# The sizes the desktop's icon theme asks for, and the scalable one.
write_png("resources/images/icon48.png", scale(ICON16, 3))
write_png("resources/images/icon256.png", scale(ICON16, 16))
write_svg("resources/images/brindlecove.svg", ICON16)
