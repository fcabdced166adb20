#!/usr/bin/env python3
"""Writes an MBTiles file of drawn map tiles around a place, for trying the map offline:

    scripts/make-demo-mbtiles.py demo.mbtiles --center 55.75,37.61
    ./run --position 55.75,37.61 --tiles mbtiles:demo.mbtiles

The tiles hold no map data: a grid of streets, a winding river and a few parks, drawn here
from the tile numbers alone (standard library only: PNG written with zlib).
"""
import argparse
import math
import sqlite3
import struct
import zlib

LAND = (0xF2, 0xEF, 0xE9)
STREET = (0xFF, 0xFF, 0xFF)
MAIN_STREET = (0xF7, 0xD9, 0x8B)
WATER = (0xAA, 0xD3, 0xDF)
PARK = (0xC8, 0xE6, 0xB4)
SIZE = 256


def png(rows):
    raw = b"".join(b"\x00" + row for row in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b"")


def tile_for(lat, lon, z):
    n = 2 ** z
    x = int((lon + 180) / 360 * n)
    y = int((1 - math.asinh(math.tan(math.radians(lat))) / math.pi) / 2 * n)
    return min(max(x, 0), n - 1), min(max(y, 0), n - 1)


def draw(z, x, y, centre):
    """One tile: world pixels at zoom z decide what lies where, so tiles join up."""
    world = SIZE * 2 ** z
    scale = world / (SIZE * 2 ** 15)  # features are laid out in zoom-15 pixels
    cx, cy = centre
    spacing = 96 * scale  # a street every ~330 m at Moscow's latitude
    width = max(1, round(6 * scale)) if z >= 12 else 0
    main_every = 5
    rows = []
    for py in range(SIZE):
        wy = y * SIZE + py
        row = [LAND] * SIZE
        # Parks: squares on a coarse lattice near the centre.
        cell_y = math.floor((wy / scale - cy) / 700)
        for cell_x in range(-6, 7):
            if (cell_x * 7 + cell_y * 3) % 5 != 0:
                continue
            left = (cx + cell_x * 700 + 120) * scale - x * SIZE
            top = (cy + cell_y * 700 + 120) * scale
            if top <= wy < top + 300 * scale:
                a, b = max(0, int(left)), min(SIZE, int(left + 300 * scale))
                for px in range(a, b):
                    row[px] = PARK
        if width:
            # Streets across and along.
            offset = (wy / scale - cy) % (spacing / scale) * scale
            if offset < width:
                main = math.floor((wy / scale - cy) / (spacing / scale)) % main_every == 0
                row = [MAIN_STREET if main else STREET] * SIZE
            else:
                first = math.ceil((x * SIZE - cx * scale) / spacing)
                while True:
                    sx = cx * scale + first * spacing - x * SIZE
                    if sx >= SIZE:
                        break
                    colour = MAIN_STREET if first % main_every == 0 else STREET
                    for px in range(max(0, int(sx)), min(SIZE, int(sx + width))):
                        row[px] = colour
                    first += 1
        # The river: a band that winds west to east across the centre.
        river_half = max(2.0, 60 * scale)
        wx0 = x * SIZE
        centre_line = lambda wx: (cy + 260 * math.sin((wx / scale - cx) / 900.0)) * scale
        # The band's columns on this row, found by stepping along it.
        for px in range(0, SIZE, 4):
            d = wy - centre_line(wx0 + px)
            if abs(d) < river_half:
                for q in range(px, min(SIZE, px + 4)):
                    row[q] = WATER
        rows.append(bytes(b for colour in row for b in colour))
    return png(rows)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("output")
    parser.add_argument("--center", default="55.75,37.61", help="LAT,LON")
    parser.add_argument("--radius-km", type=float, default=4.0)
    parser.add_argument("--max-zoom", type=int, default=15)
    args = parser.parse_args()
    lat, lon = (float(v) for v in args.center.split(","))
    d_lat = args.radius_km / 111.0
    d_lon = args.radius_km / (111.0 * math.cos(math.radians(lat)))
    n15 = 2 ** 15
    centre = ((lon + 180) / 360 * n15 * SIZE,
              (1 - math.asinh(math.tan(math.radians(lat))) / math.pi) / 2 * n15 * SIZE)

    db = sqlite3.connect(args.output)
    db.executescript("""
        DROP TABLE IF EXISTS metadata; DROP TABLE IF EXISTS tiles;
        CREATE TABLE metadata (name TEXT, value TEXT);
        CREATE TABLE tiles (zoom_level INTEGER, tile_column INTEGER, tile_row INTEGER, tile_data BLOB);
        CREATE UNIQUE INDEX tile_index ON tiles (zoom_level, tile_column, tile_row);
    """)
    db.executemany("INSERT INTO metadata VALUES (?, ?)", [
        ("name", "Drawn demo map"), ("format", "png"), ("minzoom", "0"), ("maxzoom", str(args.max_zoom)),
        ("bounds", f"{lon - d_lon},{lat - d_lat},{lon + d_lon},{lat + d_lat}"),
        ("description", "Drawn streets, river and parks; no map data."),
    ])
    count = 0
    for z in range(args.max_zoom + 1):
        x0, y0 = tile_for(lat + d_lat, lon - d_lon, z)
        x1, y1 = tile_for(lat - d_lat, lon + d_lon, z)
        for x in range(x0, x1 + 1):
            for y in range(y0, y1 + 1):
                db.execute("INSERT INTO tiles VALUES (?, ?, ?, ?)", (z, x, 2 ** z - 1 - y, draw(z, x, y, centre)))
                count += 1
    db.commit()
    db.close()
    print(f"{args.output}: {count} tiles, zoom 0 to {args.max_zoom}")


if __name__ == "__main__":
    main()
