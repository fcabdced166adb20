// fuzz-sources: src/Platform/Map/MBTilesReader.cpp src/Platform/Map/TileLoader.cpp src/Platform/Core/Console.cpp
// fuzz-packages: Qt6Gui sqlite3
// fuzz-seeds: tests/fixtures/mbtiles-corpus
// fuzz-dict: fuzz/mbtiles.dict
// fuzz-options: -max_len=65536
// libFuzzer target for offline map files: the MBTiles reader (which tiles it accepts, its
// metadata, its query budgets) and the decoding of the tiles it hands out. An input becomes
// an SQLite file in one of three ways, by its first byte:
//   'S'  the rest is SQL that builds the file (tables, views, rows);
//   'F'  the rest is the file itself, byte for byte;
//   else a layout byte, then records: kind (0 metadata "name\0value", 1 tile: z, x, y and
//        its bytes), a 16-bit length and the payload.
// Beyond "no crash, no leak, no undefined behaviour, no hang" it checks what the reader
// promises: zoom levels in range, a raster format, no tile over the size limit, every
// picture at most TileLoader::maxTilePixels a side, and errors that name the file.
#include "Platform/Map/MBTilesReader.h"
#include "Platform/Map/MapError.h"
#include "Platform/Map/TileLoader.h"

#include <QCoreApplication>
#include <QFile>

#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace lumivex;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

QString databasePath() {
    static const QString path = [] {
        const char* folder = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        return QStringLiteral("%1/lumivex-mbtiles-fuzz-%2.mbtiles").arg(QLatin1String(folder)).arg(getpid());
    }();
    return path;
}

// What the SQL that builds a file may do: make and fill tables, views, indexes and the
// virtual tables SQLite brings, nothing that reaches beyond the file.
int builderAuthorizer(void*, int action, const char*, const char*, const char*, const char*) {
    switch (action) {
    case SQLITE_CREATE_TABLE:
    case SQLITE_CREATE_VIEW:
    case SQLITE_CREATE_INDEX:
    case SQLITE_CREATE_VTABLE:
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
    case SQLITE_SELECT:
    case SQLITE_READ:
    case SQLITE_FUNCTION:
    case SQLITE_RECURSIVE:
    case SQLITE_TRANSACTION:
    case SQLITE_DROP_TABLE:
    case SQLITE_DROP_VIEW:
        return SQLITE_OK;
    default:
        return SQLITE_DENY;
    }
}

int builderProgress(void* steps) {
    return ++*static_cast<int*>(steps) > 5000 ? 1 : 0;
}

sqlite3* openBuilder(const QString& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_exec(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;", nullptr, nullptr, nullptr);
    sqlite3_limit(db, SQLITE_LIMIT_LENGTH, 16 * 1024 * 1024);
    sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, 0);
    sqlite3_set_authorizer(db, &builderAuthorizer, nullptr);
    return db;
}

void buildFromSql(const QString& path, const std::string& sql) {
    // VACUUM INTO writes another file; the authorizer has no word for it.
    std::string lower = sql;
    for (char& c : lower)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    if (lower.find("vacuum") != std::string::npos) return;
    sqlite3* db = openBuilder(path);
    if (!db) return;
    int steps = 0;
    sqlite3_progress_handler(db, 1000, &builderProgress, &steps);
    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

void buildFromRecords(const QString& path, const std::uint8_t* data, std::size_t size) {
    if (size < 1) return;
    static const char* const layouts[] = {
        // The plain table of the format, with its index.
        "CREATE TABLE tiles (zoom_level INTEGER, tile_column INTEGER, tile_row INTEGER, tile_data BLOB);"
        "CREATE UNIQUE INDEX tile_index ON tiles (zoom_level, tile_column, tile_row);",
        // Tiles and pictures apart, joined by a view, as the usual tools write them.
        "CREATE TABLE map (zoom_level INTEGER, tile_column INTEGER, tile_row INTEGER, tile_id TEXT);"
        "CREATE TABLE images (tile_data BLOB, tile_id TEXT);"
        "CREATE VIEW tiles AS SELECT map.zoom_level AS zoom_level, map.tile_column AS tile_column, map.tile_row AS "
        "tile_row, images.tile_data AS tile_data FROM map JOIN images ON images.tile_id = map.tile_id;",
        // Without an index.
        "CREATE TABLE tiles (zoom_level, tile_column, tile_row, tile_data);",
        // A view that keeps some rows and turns the others around.
        "CREATE TABLE raw (z, x, y, d);"
        "CREATE VIEW tiles AS SELECT z AS zoom_level, x AS tile_column, (1 << z) - 1 - y AS tile_row, d AS tile_data "
        "FROM raw WHERE z BETWEEN 0 AND 22;",
    };
    const int layout = data[0] % 4;
    sqlite3* db = openBuilder(path);
    if (!db) return;
    sqlite3_exec(db, "CREATE TABLE metadata (name TEXT, value TEXT);", nullptr, nullptr, nullptr);
    sqlite3_exec(db, layouts[layout], nullptr, nullptr, nullptr);
    const char* insertTile = layout == 1   ? "INSERT INTO map VALUES (?1, ?2, ?3, ?4)"
                             : layout == 3 ? "INSERT INTO raw VALUES (?1, ?2, ?3, ?4)"
                                           : "INSERT INTO tiles VALUES (?1, ?2, ?3, ?4)";
    sqlite3_stmt* tile = nullptr;
    sqlite3_stmt* image = nullptr;
    sqlite3_stmt* meta = nullptr;
    sqlite3_prepare_v2(db, insertTile, -1, &tile, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO images VALUES (?1, ?2)", -1, &image, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO metadata VALUES (?1, ?2)", -1, &meta, nullptr);
    std::size_t at = 1;
    int id = 0;
    while (at + 3 <= size) {
        const int kind = data[at] % 2;
        const std::size_t length = std::min<std::size_t>(data[at + 1] | (data[at + 2] << 8), size - at - 3);
        const auto* payload = reinterpret_cast<const char*>(data + at + 3);
        at += 3 + length;
        if (kind == 0) {
            const auto* zero = static_cast<const char*>(std::memchr(payload, 0, length));
            const int nameLength = zero ? int(zero - payload) : int(length);
            const int valueLength = zero ? int(length) - nameLength - 1 : 0;
            sqlite3_bind_text(meta, 1, payload, nameLength, SQLITE_TRANSIENT);
            sqlite3_bind_text(meta, 2, zero ? zero + 1 : "", valueLength, SQLITE_TRANSIENT);
            sqlite3_step(meta);
            sqlite3_reset(meta);
        } else if (length >= 3) {
            const auto* p = reinterpret_cast<const std::uint8_t*>(payload);
            const int z = p[0] % 24;
            sqlite3_bind_int(tile, 1, z);
            sqlite3_bind_int(tile, 2, p[1]);
            sqlite3_bind_int(tile, 3, p[2]);
            if (layout == 1) {
                const std::string key = std::to_string(++id);
                sqlite3_bind_text(tile, 4, key.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_blob(image, 1, payload + 3, int(length - 3), SQLITE_TRANSIENT);
                sqlite3_bind_text(image, 2, key.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_step(image);
                sqlite3_reset(image);
            } else {
                sqlite3_bind_blob(tile, 4, payload + 3, int(length - 3), SQLITE_TRANSIENT);
            }
            sqlite3_step(tile);
            sqlite3_reset(tile);
        }
    }
    sqlite3_finalize(tile);
    sqlite3_finalize(image);
    sqlite3_finalize(meta);
    sqlite3_close(db);
}

void buildFromBytes(const QString& path, const std::uint8_t* data, std::size_t size) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return;
    file.write(reinterpret_cast<const char*>(data), qint64(size));
}

void checkTile(const MBTilesReader& reader, const TileId& tile) {
    const auto bytes = reader.tileData(tile);
    if (!bytes) {
        check(bytes.error().domain == ErrorDomain::map);
        return;
    }
    check(bytes->size() <= TileLoader::maxTileBytes);
    if (bytes->isEmpty()) return;
    const auto image = TileLoader::decodeTile(*bytes);
    if (!image) return;
    check(!image->isNull());
    check(image->width() <= TileLoader::maxTilePixels && image->height() <= TileLoader::maxTilePixels);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const QString path = databasePath();
    QFile::remove(path);
    if (data[0] == 'S')
        buildFromSql(path, std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    else if (data[0] == 'F')
        buildFromBytes(path, data + 1, size - 1);
    else
        buildFromRecords(path, data + 1, size - 1);

    MBTilesLimits limits;
    limits.openSteps = 2'000'000;
    limits.tileSteps = 500'000;
    const auto opened = MBTilesReader::open(path, limits);
    if (!opened) {
        check(opened.error().domain == ErrorDomain::map);
        check(opened.error().message.contains(path));
        QFile::remove(path);
        return 0;
    }
    const MBTilesReader& reader = **opened;
    check(0 <= reader.minimumZoom() && reader.minimumZoom() <= reader.maximumZoom());
    check(reader.maximumZoom() <= TileId::maxZoomLevel);
    const QString& format = reader.format();
    check(format.isEmpty() || format == QLatin1String("png") || format == QLatin1String("jpg") ||
          format == QLatin1String("webp"));
    const int deepest = std::min(reader.maximumZoom(), 8);
    const int last = (1 << deepest) - 1;
    for (const TileId& tile : {TileId{reader.minimumZoom(), 0, 0}, TileId{deepest, 0, 0}, TileId{deepest, last, last},
                               TileId{deepest, last / 2, last / 3}, TileId{1, 1, 0}})
        checkTile(reader, tile);
    QFile::remove(path);
    return 0;
}
