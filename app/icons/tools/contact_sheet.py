#!/usr/bin/env python3
"""Contact sheet for the menu icons: how each one looks in a real menu.

Each icon is rasterised at 24 px with rsvg-convert and shown
  - on the menu face (#F0F0F0) and on white, at true size;
  - "baked": composited over the menu face, then cut to a 1-bit mask at
    alpha >= 50 %, which is what the menu control receives;
  - the baked pixels zoomed 4x (nearest neighbour) to check grid alignment;
  - the vector drawing at 96 px.
Standard library only; needs rsvg-convert (Debian: librsvg2-bin) on PATH.

usage: contact_sheet.py OUT.png [ICON.svg ...]   (default: every *.svg here)
       contact_sheet.py --menus OUT.png A.svg B.svg -- C.svg ...
The second form lays the icons out as menus (groups split by "--"), baked
and at true size beside their names, to judge neighbours as a learner sees them.
"""
import base64
import pathlib
import struct
import subprocess
import sys
import zlib

SIZE = 24
ZOOM = 4
FACE = (0xF0, 0xF0, 0xF0)
WHITE = (0xFF, 0xFF, 0xFF)


def rasterise(svg, size):
    png = subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), str(svg)],
                         check=True, capture_output=True).stdout
    return decode_png(png)


def decode_png(data):
    """8-bit RGB or RGBA, non-interlaced: the forms rsvg-convert writes."""
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise ValueError("expected 8-bit RGB(A) non-interlaced PNG")
            bpp = 4 if colour == 6 else 3
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw, stride = zlib.decompress(idat), width * bpp
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - bpp] if i >= bpp else 0
            up, up_left = prev[i], prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - up_left
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - up_left)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else up_left)) & 255
        rows.append([tuple(line[x * bpp:x * bpp + bpp]) + (255,) * (4 - bpp) for x in range(width)])
        prev = line
    return rows


def encode_png(rows):
    height, width = len(rows), len(rows[0])
    raw = b"".join(b"\0" + bytes(c for px in row for c in px) for row in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def over(px, back):
    a = px[3]
    return tuple((px[i] * a + back[i] * (255 - a) + 127) // 255 for i in range(3))


def on_background(rows, back):
    return [[over(px, back) for px in row] for row in rows]


def baked(rows, back):
    """Colour composited over the menu face; pixels under half alpha masked out."""
    return [[over(px, FACE) if px[3] >= 128 else back for px in row] for row in rows]


def zoomed(rows, factor):
    return [[px for px in row for _ in range(factor)] for row in rows for _ in range(factor)]


def image(rows, x, y):
    data = base64.b64encode(encode_png(rows)).decode()
    return (f'<image x="{x}" y="{y}" width="{len(rows[0])}" height="{len(rows)}" '
            f'href="data:image/png;base64,{data}"/>')


def cell(svg, x, y):
    small, large = rasterise(svg, SIZE), rasterise(svg, SIZE * ZOOM)
    parts = [f'<text x="{x}" y="{y + 12}" font-family="DejaVu Sans" font-size="11">{svg.stem}</text>',
             f'<rect x="{x}" y="{y + 18}" width="{3 * SIZE + 24}" height="{SIZE + 12}" fill="#F0F0F0"/>',
             image(on_background(small, FACE), x + 6, y + 24),
             image(on_background(small, WHITE), x + SIZE + 12, y + 24),
             image(baked(small, FACE), x + 2 * SIZE + 18, y + 24),
             image(zoomed(baked(small, FACE), ZOOM), x + 3 * SIZE + 32, y + 18),
             image(on_background(large, FACE), x + 3 * SIZE + 40 + SIZE * ZOOM, y + 18)]
    return "\n".join(parts)


def menus(out, args):
    groups, group = [], []
    for arg in args + ["--"]:
        if arg == "--":
            if group:
                groups.append(group)
            group = []
        else:
            group.append(pathlib.Path(arg))
    row, col_w = SIZE + 6, 190
    height = max(len(g) for g in groups) * row + 12
    parts = []
    for c, group in enumerate(groups):
        x = 6 + c * col_w
        parts.append(f'<rect x="{x}" y="4" width="{col_w - 8}" height="{len(group) * row + 4}" fill="#F0F0F0" stroke="#A0A0A0"/>')
        for r, svg in enumerate(group):
            y = 6 + r * row + 3
            parts.append(image(baked(rasterise(svg, SIZE), FACE), x + 4, y))
            parts.append(f'<text x="{x + SIZE + 12}" y="{y + 16}" font-family="DejaVu Sans" font-size="12">{svg.stem}</text>')
    sheet = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{len(groups) * col_w + 8}" height="{height}">'
             f'<rect width="100%" height="100%" fill="#FFFFFF"/>{"".join(parts)}</svg>')
    subprocess.run(["rsvg-convert", "-o", str(out)], input=sheet.encode(), check=True)


def main():
    if sys.argv[1] == "--menus":
        return menus(pathlib.Path(sys.argv[2]), sys.argv[3:])
    out = pathlib.Path(sys.argv[1])
    icons = [pathlib.Path(a) for a in sys.argv[2:]] or sorted(pathlib.Path(__file__).parent.parent.glob("*.svg"))
    columns, cell_w, cell_h = 3, 3 * SIZE + 48 + 2 * SIZE * ZOOM, SIZE * ZOOM + 30
    rows = (len(icons) + columns - 1) // columns
    width, height = columns * cell_w + 10, rows * cell_h + 10
    cells = [cell(svg, 10 + (i % columns) * cell_w, 10 + (i // columns) * cell_h) for i, svg in enumerate(icons)]
    sheet = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}">'
             f'<rect width="100%" height="100%" fill="#FFFFFF"/>{"".join(cells)}</svg>')
    subprocess.run(["rsvg-convert", "-o", str(out)], input=sheet.encode(), check=True)


if __name__ == "__main__":
    main()
