#include "MapTestSupport.h"

#include "Platform/Map/MBTilesReader.h"
#include "Platform/Map/MBTilesTileLoader.h"
#include "Platform/Map/MapError.h"
#include "Support/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

using namespace lumivex;
using namespace lumivex::testing;

namespace {

// Writes an MBTiles file: the metadata given and a PNG of each tile's colour, stored under
// its TMS row as the format wants.
void writeMBTiles(const QString& path, const std::map<QString, QString>& metadata, const std::set<TileId>& tiles) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    sqlite3_exec(db,
                 "CREATE TABLE metadata (name TEXT, value TEXT);"
                 "CREATE TABLE tiles (zoom_level INTEGER, tile_column INTEGER, tile_row INTEGER, tile_data BLOB);"
                 "CREATE UNIQUE INDEX tile_index ON tiles (zoom_level, tile_column, tile_row);",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO metadata VALUES (?1, ?2)", -1, &statement, nullptr);
    for (const auto& [name, value] : metadata) {
        const QByteArray n = name.toUtf8(), v = value.toUtf8();
        sqlite3_bind_text(statement, 1, n.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(statement, 2, v.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_step(statement);
        sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
    sqlite3_prepare_v2(db, "INSERT INTO tiles VALUES (?1, ?2, ?3, ?4)", -1, &statement, nullptr);
    for (const TileId& tile : tiles) {
        const QByteArray png = tilePng(tile);
        sqlite3_bind_int(statement, 1, tile.z);
        sqlite3_bind_int(statement, 2, tile.x);
        sqlite3_bind_int(statement, 3, (1 << tile.z) - 1 - tile.y);
        sqlite3_bind_blob(statement, 4, png.constData(), int(png.size()), SQLITE_TRANSIENT);
        sqlite3_step(statement);
        sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

using MBTilesTest = VirtualClockTest;

} // namespace

TEST_F(MBTilesTest, TilesAreFoundByTheirMapNumbersAndDeliveredFromTheFile) {
    const QString path = tempDir->filePath("city.mbtiles");
    const std::set<TileId> stored{{0, 0, 0}, {2, 1, 0}, {2, 2, 3}, {3, 5, 2}};
    writeMBTiles(path, {{"name", "Test city"}, {"format", "png"}, {"minzoom", "0"}, {"maxzoom", "3"}}, stored);

    auto opened = MBTilesReader::open(path);
    ASSERT_TRUE(opened) << opened.error().description().toStdString();
    MBTilesReader& reader = **opened;
    EXPECT_EQ(reader.name(), "Test city");
    EXPECT_EQ(reader.format(), "png");
    EXPECT_EQ(reader.minimumZoom(), 0);
    EXPECT_EQ(reader.maximumZoom(), 3);
    // Row 0 at zoom 2 is the northern row: stored as TMS row 3.
    const auto north = reader.tileData({2, 1, 0});
    ASSERT_TRUE(north);
    EXPECT_EQ(TileLoader::decodeTile(*north)->pixelColor(5, 5), tileColor({2, 1, 0}));
    const auto absent = reader.tileData({2, 1, 3});
    ASSERT_TRUE(absent);
    EXPECT_TRUE(absent->isEmpty());

    MBTilesTileLoader loader(*clock, std::move(*opened));
    EXPECT_EQ(loader.maximumZoom(), 3);
    std::map<TileId, QImage> arrived;
    loader.setDelivery([&arrived](const TileId& tile, const QImage& image) { arrived[tile] = image; });
    loader.request({{2, 2, 3}, {3, 5, 2}, {3, 0, 0}});
    ASSERT_TRUE(waitUntil([&] { return arrived.size() == 3; }));
    EXPECT_EQ(arrived.at({2, 2, 3}).pixelColor(200, 200), tileColor({2, 2, 3}));
    EXPECT_EQ(arrived.at({3, 5, 2}).pixelColor(0, 0), tileColor({3, 5, 2}));
    EXPECT_TRUE(arrived.at({3, 0, 0}).isNull());
}

TEST_F(MBTilesTest, FilesThatAreNoRasterMapAreRefused) {
    const QString text = tempDir->filePath("notes.txt");
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("these are not tiles");
    file.close();
    const QString vector = tempDir->filePath("vector.mbtiles");
    writeMBTiles(vector, {{"format", "pbf"}}, {{0, 0, 0}});
    const QString empty = tempDir->filePath("empty.mbtiles");
    writeMBTiles(empty, {{"format", "png"}}, {});
    const QString otherDatabase = tempDir->filePath("other.sqlite");
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(otherDatabase).constData(), &db);
    sqlite3_exec(db, "CREATE TABLE things (a INTEGER);", nullptr, nullptr, nullptr);
    sqlite3_close(db);

    struct Case {
        QString path;
        MapErrorReason reason;
    };
    const Case cases[] = {
        {tempDir->filePath("missing.mbtiles"), MapErrorReason::tilesFileUnreadable},
        {text, MapErrorReason::tilesFileUnreadable},
        {otherDatabase, MapErrorReason::tilesFileUnreadable},
        {empty, MapErrorReason::tilesFileUnreadable},
        {vector, MapErrorReason::notRasterTiles},
    };
    for (const auto& c : cases) {
        auto opened = MBTilesReader::open(c.path);
        ASSERT_FALSE(opened) << c.path.toStdString();
        EXPECT_TRUE(opened.error().is(c.reason)) << opened.error().description().toStdString();
        EXPECT_TRUE(opened.error().message.contains(c.path));
    }
}
