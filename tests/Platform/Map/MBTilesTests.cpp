#include "MapTestSupport.h"

#include "Platform/Core/ProductConfig.h"
#include "Platform/Map/MBTilesReader.h"
#include "Platform/Map/MBTilesTileLoader.h"
#include "Platform/Map/MapError.h"
#include "Platform/Map/MapView.h"
#include "Platform/Map/TileLoaderFactory.h"
#include "Support/LoopbackHttpServer.h"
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

// Runs SQL on a database file, made if need be.
void runSql(const QString& path, const QString& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message);
    EXPECT_EQ(rc, SQLITE_OK) << (message ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
}

QString hex(const QByteArray& bytes) {
    return QStringLiteral("X'%1'").arg(QString::fromLatin1(bytes.toHex()));
}

const QString pngMetadata =
    QStringLiteral("CREATE TABLE metadata (name TEXT, value TEXT); INSERT INTO metadata VALUES ('format', 'png');");
// A hundred numbers to join with themselves: five copies make 10^10 rows.
const QString hundredRows =
    QStringLiteral("CREATE TABLE t (i INTEGER); WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n "
                   "WHERE i < 99) INSERT INTO t SELECT i FROM n;");
const QString crossJoin = QStringLiteral("FROM t a, t b, t c, t d, t e");

// Budgets small enough that a hostile file runs out of them in a blink.
MBTilesLimits smallLimits() {
    MBTilesLimits limits;
    limits.openSteps = 3'000'000;
    limits.openSeconds = 30;
    limits.tileSteps = 1'000'000;
    limits.tileSeconds = 30;
    return limits;
}

struct ProblemDelegate final : MapViewDelegate {
    void didFailLoadingMap(MapView&, const Error& error) override { failures.push_back(error); }
    void didResumeLoadingMap(MapView&) override { ++resumed; }
    std::vector<Error> failures;
    int resumed = 0;
};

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

TEST_F(MBTilesTest, OnlyTilesStoredInTheFileAreReadAndEveryQueryHasABudget) {
    const QString tile = hex(tilePng({0, 0, 0}));
    struct Case {
        const char* name;
        QString sql;
        std::optional<MapErrorReason> refusal;
    };
    const Case cases[] = {
        {"a view that counts without end",
         pngMetadata +
             "CREATE VIEW tiles AS WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n) "
             "SELECT 0 AS zoom_level, i AS tile_column, i AS tile_row, " +
             tile + " AS tile_data FROM n;",
         MapErrorReason::tilesFileRefused},
        {"a view over no table",
         pngMetadata + "CREATE VIEW tiles AS SELECT 0 AS zoom_level, 0 AS tile_column, 0 AS tile_row, " + tile +
             " AS tile_data;",
         MapErrorReason::tilesFileRefused},
        {"a view over a table-valued function",
         pngMetadata + "CREATE VIEW tiles AS SELECT 0 AS zoom_level, key AS tile_column, 0 AS tile_row, value AS "
                       "tile_data FROM json_each('[1, 2, 3]');",
         MapErrorReason::tilesFileRefused},
        {"a virtual table",
         pngMetadata + "CREATE VIRTUAL TABLE tiles USING fts5(zoom_level, tile_column, tile_row, tile_data);"
                       "INSERT INTO tiles VALUES (0, 0, 0, 'x');",
         MapErrorReason::tilesFileRefused},
        {"a view over a view over no table",
         pngMetadata + "CREATE VIEW inner_tiles AS SELECT 0 AS z, 0 AS x, 0 AS y, " + tile +
             " AS d; CREATE VIEW tiles AS SELECT z AS zoom_level, x AS tile_column, y AS tile_row, d AS tile_data "
             "FROM inner_tiles;",
         MapErrorReason::tilesFileRefused},
        {"a join of tables that finds no row in 10^10",
         pngMetadata + hundredRows + "CREATE VIEW tiles AS SELECT 0 AS zoom_level, 0 AS tile_column, 0 AS tile_row, " +
             tile + " AS tile_data " + crossJoin + " WHERE a.i + b.i + c.i + d.i + e.i > 1000;",
         MapErrorReason::tilesFileTooSlow},
        {"a join of tables whose zoom levels are read end to end",
         pngMetadata + hundredRows +
             "CREATE VIEW tiles AS SELECT a.i % 5 AS zoom_level, b.i AS tile_column, c.i AS "
             "tile_row, " +
             tile + " AS tile_data " + crossJoin + ";",
         MapErrorReason::tilesFileTooSlow},
        {"the map and images tables of the usual tools, joined by a view",
         pngMetadata +
             "CREATE TABLE map (zoom_level INTEGER, tile_column INTEGER, tile_row INTEGER, tile_id TEXT);"
             "CREATE TABLE images (tile_data BLOB, tile_id TEXT);"
             "CREATE VIEW tiles AS SELECT map.zoom_level AS zoom_level, map.tile_column AS tile_column, "
             "map.tile_row AS tile_row, images.tile_data AS tile_data FROM map JOIN images ON images.tile_id = "
             "map.tile_id;"
             "INSERT INTO map VALUES (0, 0, 0, 'a'); INSERT INTO images VALUES (" +
             tile + ", 'a');",
         std::nullopt},
    };
    int i = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = tempDir->filePath(QStringLiteral("case%1.mbtiles").arg(i++));
        runSql(path, c.sql);
        const auto opened = MBTilesReader::open(path, smallLimits());
        if (!c.refusal) {
            ASSERT_TRUE(opened) << opened.error().description().toStdString();
            const auto bytes = (*opened)->tileData({0, 0, 0});
            ASSERT_TRUE(bytes);
            EXPECT_EQ(TileLoader::decodeTile(*bytes)->pixelColor(9, 9), tileColor({0, 0, 0}));
            continue;
        }
        ASSERT_FALSE(opened);
        EXPECT_TRUE(opened.error().is(*c.refusal)) << opened.error().description().toStdString();
        EXPECT_TRUE(opened.error().message.contains(path));
    }
}

TEST_F(MBTilesTest, ATileIsMeasuredBeforeItIsCopied) {
    constexpr qint64 megabyte = 1024 * 1024;
    struct Case {
        const char* name;
        QString tiles;
        std::optional<qint64> size; // none: refused as too large
    };
    const QString fromOneRow = QStringLiteral(
        "CREATE TABLE t (z INTEGER, x INTEGER, y INTEGER); INSERT INTO t VALUES (0, 0, 0);"
        "CREATE VIEW tiles AS SELECT z AS zoom_level, x AS tile_column, y AS tile_row, %1 AS tile_data FROM t;");
    const QString stored =
        QStringLiteral("CREATE TABLE tiles (zoom_level INTEGER, tile_column INTEGER, tile_row INTEGER, tile_data BLOB);"
                       "INSERT INTO tiles VALUES (0, 0, 0, zeroblob(%1));");
    const Case cases[] = {
        {"a view that makes up 900 MB of zeros", fromOneRow.arg("zeroblob(900000000)"), std::nullopt},
        {"a view that makes up 64 MB of noise", fromOneRow.arg("randomblob(67108864)"), std::nullopt},
        {"a stored tile of 5 MB", stored.arg(5 * megabyte), std::nullopt},
        {"a stored tile of 1 MB", stored.arg(megabyte), megabyte},
    };
    int i = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = tempDir->filePath(QStringLiteral("size%1.mbtiles").arg(i++));
        runSql(path, pngMetadata + c.tiles);
        auto opened = MBTilesReader::open(path);
        ASSERT_TRUE(opened) << opened.error().description().toStdString();
        sqlite3_memory_highwater(1);
        const auto bytes = (*opened)->tileData({0, 0, 0});
        if (c.size) {
            ASSERT_TRUE(bytes);
            EXPECT_EQ(bytes->size(), *c.size);
        } else {
            ASSERT_FALSE(bytes);
            EXPECT_TRUE(bytes.error().is(MapErrorReason::tileTooLarge)) << bytes.error().description().toStdString();
        }
        // SQLite never held much more than a tile's worth either.
        EXPECT_LT(sqlite3_memory_highwater(0), 16 * megabyte);
    }
}

TEST_F(MBTilesTest, AnOfflineMapIsOpenedOffTheMainThread) {
    const QString path = tempDir->filePath("city.mbtiles");
    writeMBTiles(path, {{"format", "png"}}, {{0, 0, 0}, {1, 1, 0}});
    // Another program writes to the file: readers wait for it (up to two seconds).
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &writer), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(writer, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    ProductConfig::reset();
    ProductConfig::shared().set(QStringLiteral("tiles"), QStringLiteral("mbtiles:") + path);
    std::optional<Error> problem;
    const auto loader = TileLoaderFactory::makeOrFallBack(ProductConfig::shared(), *clock, problem);
    ProductConfig::reset();
    EXPECT_FALSE(problem) << problem->description().toStdString();
    std::vector<std::optional<Error>> notices;
    std::map<TileId, QImage> arrived;
    loader->setSourceNotice([&notices](const std::optional<Error>& p) { notices.push_back(p); });
    loader->setDelivery([&arrived](const TileId& tile, const QImage& image) { arrived[tile] = image; });
    loader->request({{1, 1, 0}});
    // The main thread goes on while the file is busy.
    EXPECT_FALSE(waitUntil([&] { return !notices.empty() || !arrived.empty(); }, 300));

    ASSERT_EQ(sqlite3_exec(writer, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(writer);
    ASSERT_TRUE(waitUntil([&] { return arrived.count({1, 1, 0}) != 0; }));
    EXPECT_EQ(arrived.at({1, 1, 0}).pixelColor(3, 3), tileColor({1, 1, 0}));
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_FALSE(notices.front()) << notices.front()->description().toStdString();
    EXPECT_EQ(loader->maximumZoom(), 1);
}

TEST_F(MBTilesTest, ARefusedOfflineMapIsToldToTheMapAndTheTileServerStandsIn) {
    QTemporaryDir cacheHome;
    const QByteArray previousCache = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", cacheHome.path().toUtf8());
    LoopbackHttpServer server([](const LoopbackHttpServer::Request& request) {
        const auto parts = request.path.split('/');
        LoopbackHttpServer::Reply reply;
        reply.contentType = "image/png";
        reply.body = tilePng({parts.value(1).toInt(), parts.value(2).toInt(), parts.value(3).chopped(4).toInt()});
        return reply;
    });
    const QString tile = hex(tilePng({0, 0, 0}));
    const QString endless = tempDir->filePath("endless.mbtiles");
    runSql(endless, pngMetadata +
                        "CREATE VIEW tiles AS WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 "
                        "FROM n) SELECT 0 AS zoom_level, i AS tile_column, i AS tile_row, " +
                        tile + " AS tile_data FROM n;");
    ProductConfig::reset();
    ProductConfig::shared().set(QStringLiteral("tiles"), QStringLiteral("mbtiles:") + endless);
    ProductConfig::shared().set(QStringLiteral("tileUrl"),
                                QStringLiteral("http://127.0.0.1:%1/{z}/{x}/{y}.png").arg(server.port()));
    std::optional<Error> problem;
    auto loader = TileLoaderFactory::makeOrFallBack(ProductConfig::shared(), *clock, problem);
    ProductConfig::reset();
    EXPECT_FALSE(problem);
    {
        ProblemDelegate delegate;
        MapView map(*clock, loader);
        map.setDelegate(&delegate);
        map.resize(300, 300);
        map.show();
        map.setCenter({0, 0}, 1, false);
        ASSERT_TRUE(waitUntil([&] {
            map.grab();
            return !delegate.failures.empty() && map.lastFrame().tilesDrawn > 0;
        }));
        ASSERT_EQ(delegate.failures.size(), 1u);
        EXPECT_TRUE(delegate.failures.front().is(MapErrorReason::tilesFileRefused));
        ASSERT_TRUE(map.loadingProblem());
        EXPECT_TRUE(map.loadingProblem()->message.contains(endless));
        EXPECT_GT(server.requestCount(), 0u);
        EXPECT_TRUE(console->contains(QStringLiteral("Map tiles: The offline map")));
        map.setDelegate(nullptr);
    }
    loader.reset();
    server.stop();
    qputenv("XDG_CACHE_HOME", previousCache);
}

TEST_F(MBTilesTest, AFileWhoseTileQueriesRunOutOfBudgetIsReadNoMore) {
    // It opens (its first row comes at once, and its metadata gives the zoom levels), but
    // looking for a tile means going through 10^10 rows, none of which is the tile.
    const QString path = tempDir->filePath("join.mbtiles");
    runSql(path, pngMetadata + hundredRows +
                     "INSERT INTO metadata VALUES ('minzoom', '0'), ('maxzoom', '4');"
                     "CREATE VIEW tiles AS SELECT a.i % 5 AS zoom_level, b.i AS tile_column, "
                     "c.i + 100 * d.i + 10000 * e.i + 1000000 AS tile_row, X'00' AS tile_data " +
                     crossJoin + ";");
    MBTilesTileLoader loader(*clock, path, std::nullopt, smallLimits());
    std::vector<std::optional<Error>> notices;
    std::map<TileId, QImage> arrived;
    loader.setSourceNotice([&notices](const std::optional<Error>& p) { notices.push_back(p); });
    loader.setDelivery([&arrived](const TileId& tile, const QImage& image) { arrived[tile] = image; });
    loader.request({{4, 3, 3}, {4, 5, 5}, {3, 1, 1}});
    ASSERT_TRUE(waitUntil([&] { return arrived.size() == 3; }));
    for (const auto& [tile, image] : arrived)
        EXPECT_TRUE(image.isNull());
    ASSERT_EQ(notices.size(), 2u) << (notices.front() ? notices.front()->description().toStdString() : "opened");
    EXPECT_FALSE(notices[0]); // opened
    ASSERT_TRUE(notices[1]);
    EXPECT_TRUE(notices[1]->is(MapErrorReason::tilesFileTooSlow)) << notices[1]->description().toStdString();
    EXPECT_EQ(loader.maximumZoom(), 4);
}
