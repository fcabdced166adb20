#!/usr/bin/env python3
"""Writes the seed corpus of the MBTiles fuzzer (see fuzz/MBTilesFuzzer.cpp for the three
kinds of input) into tests/fixtures/mbtiles-corpus. Run it again after changing a seed.
The JPEG and WebP tiles are 8 x 8 pictures of one colour made once with ImageMagick."""
import os
import sqlite3
import struct
import tempfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "tests", "fixtures", "mbtiles-corpus")

JPEG = bytes.fromhex(
    "ffd8ffe000104a46494600010100000100010000ffdb00430003020202020203020202030303030406040404040408060605"
    "0609080a0a090809090a0c0f0c0a0b0e0b09090d110d0e0f101011100a0c12131210130f101010ffdb004301030303040304"
    "08040408100b090b101010101010101010101010101010101010101010101010101010101010101010101010101010101010"
    "1010101010101010ffc00011080008000803011100021101031101ffc40014000100000000000000000000000000000007ff"
    "c40014100100000000000000000000000000000000ffc40014010100000000000000000000000000000007ffc40014110100"
    "000000000000000000000000000000ffda000c03010002110311003f00222d8bdfffd9")
WEBP = bytes.fromhex(
    "52494646340000005745425056503820280000007001009d012a0800080002003425a0027401884000feef76b93761dfff92"
    "9ffde57faeed98000000")


def png(width, height, rgb):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    row = b"\x00" + bytes(rgb) * width
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(row * height)) + chunk(b"IEND", b""))


def hexblob(data):
    return "X'" + data.hex() + "'"


METADATA = ("CREATE TABLE metadata (name TEXT, value TEXT);"
            "INSERT INTO metadata VALUES ('name', 'Seed'), ('format', 'png'), ('minzoom', '0'), ('maxzoom', '2'),"
            "('attribution', 'Map data OpenStreetMap contributors');")
TILES = ("CREATE TABLE tiles (zoom_level INTEGER, tile_column INTEGER, tile_row INTEGER, tile_data BLOB);"
         "CREATE UNIQUE INDEX tile_index ON tiles (zoom_level, tile_column, tile_row);")
HUNDRED = ("CREATE TABLE t (i INTEGER); WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 99)"
           " INSERT INTO t SELECT i FROM n;")
P = hexblob(png(4, 4, (0x33, 0x66, 0x99)))

SQL = {
    "plain": METADATA + TILES + f"INSERT INTO tiles VALUES (0, 0, 0, {P}), (1, 1, 1, {P}), (2, 3, 0, {P});",
    "tools-view": METADATA
    + "CREATE TABLE map (zoom_level INTEGER, tile_column INTEGER, tile_row INTEGER, tile_id TEXT);"
      "CREATE TABLE images (tile_data BLOB, tile_id TEXT);"
      "CREATE VIEW tiles AS SELECT map.zoom_level AS zoom_level, map.tile_column AS tile_column, map.tile_row AS "
      "tile_row, images.tile_data AS tile_data FROM map JOIN images ON images.tile_id = map.tile_id;"
      f"INSERT INTO map VALUES (0, 0, 0, 'a'), (1, 0, 1, 'a'); INSERT INTO images VALUES ({P}, 'a');",
    "recursive-view": METADATA
    + "CREATE VIEW tiles AS WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n) SELECT 0 AS "
      f"zoom_level, i AS tile_column, i AS tile_row, {P} AS tile_data FROM n;",
    "cross-join": METADATA + HUNDRED
    + "CREATE VIEW tiles AS SELECT a.i % 3 AS zoom_level, b.i AS tile_column, c.i AS tile_row, X'00' AS tile_data "
      "FROM t a, t b, t c, t d, t e;",
    "zeroblob-view": METADATA
    + "CREATE TABLE r (z, x, y); INSERT INTO r VALUES (0, 0, 0);"
      "CREATE VIEW tiles AS SELECT z AS zoom_level, x AS tile_column, y AS tile_row, zeroblob(900000000) AS "
      "tile_data FROM r;",
    "vector": "CREATE TABLE metadata (name TEXT, value TEXT); INSERT INTO metadata VALUES ('format', 'pbf');"
    + TILES + "INSERT INTO tiles VALUES (0, 0, 0, X'1a0b0a0576616c7565');",
    "odd-metadata": "CREATE TABLE metadata (name TEXT, value TEXT);"
    "INSERT INTO metadata VALUES ('format', ' JPEG '), ('minzoom', '-3'), ('maxzoom', '99'), ('name', 'Zürich ‮');"
    + TILES + f"INSERT INTO tiles VALUES (5, 0, 31, {hexblob(JPEG)}), (0, 0, 0, 'text, not a picture');",
    "webp": "CREATE TABLE metadata (name TEXT, value TEXT); INSERT INTO metadata VALUES ('format', 'webp');"
    + TILES + f"INSERT INTO tiles VALUES (0, 0, 0, {hexblob(WEBP)});",
    "table-valued-function": METADATA
    + "CREATE VIEW tiles AS SELECT 0 AS zoom_level, key AS tile_column, 0 AS tile_row, value AS tile_data FROM "
      "json_each('[1, 2, 3]');",
    "virtual-table": METADATA
    + "CREATE VIRTUAL TABLE tiles USING fts5(zoom_level, tile_column, tile_row, tile_data);"
      "INSERT INTO tiles VALUES (0, 0, 0, 'x');",
    "large-pictures": METADATA + TILES + f"INSERT INTO tiles VALUES (0, 0, 0, {hexblob(png(2100, 2100, (1, 2, 3)))}),"
    f"(1, 0, 0, {hexblob(png(1100, 700, (3, 2, 1)))});",
    "metadata-view": "CREATE VIEW metadata AS WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n) "
    "SELECT 'format' AS name, 'png' AS value FROM n;" + TILES + f"INSERT INTO tiles VALUES (0, 0, 0, {P});",
}


def records(layout, metadata, tiles):
    out = bytearray([ord("T"), layout])
    for name, value in metadata:
        payload = name.encode() + b"\0" + value.encode()
        out += bytes([0]) + struct.pack("<H", len(payload)) + payload
    for (z, x, y), data in tiles:
        payload = bytes([z, x, y]) + data
        out += bytes([1]) + struct.pack("<H", len(payload)) + payload
    return bytes(out)


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, sql in SQL.items():
        with open(os.path.join(OUT, name + ".sql"), "wb") as f:
            f.write(b"S" + sql.encode())
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "seed.mbtiles")
        db = sqlite3.connect(path)
        db.executescript(SQL["plain"])
        db.commit()
        db.close()
        with open(path, "rb") as f, open(os.path.join(OUT, "plain.mbtiles"), "wb") as out:
            out.write(b"F" + f.read())
    meta = [("name", "Seed"), ("format", "png"), ("minzoom", "0"), ("maxzoom", "3")]
    tile = png(4, 4, (9, 9, 9))
    for layout in range(4):
        with open(os.path.join(OUT, f"records-{layout}.bin"), "wb") as f:
            f.write(records(layout, meta, [((0, 0, 0), tile), ((3, 2, 5), tile), ((1, 1, 0), JPEG)]))


if __name__ == "__main__":
    main()
