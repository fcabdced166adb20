#include "MapTestSupport.h"

#include "Platform/Core/ProductConfig.h"
#include "Platform/Map/MapError.h"
#include "Platform/Map/NetworkTileLoader.h"
#include "Platform/Map/TileLoaderFactory.h"
#include "Support/LoopbackHttpServer.h"
#include "Support/TestSupport.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QLocale>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <map>
#include <thread>

using namespace lumivex;
using namespace lumivex::testing;

namespace {

// A tile server on the loopback: a PNG of the tile's own colour for /z/x/y.png, the caching
// headers the test chooses, a short think time per tile so that parallel requests overlap.
struct TileServerTest : VirtualClockTest {
    void SetUp() override {
        VirtualClockTest::SetUp();
        server = std::make_unique<LoopbackHttpServer>([this](const LoopbackHttpServer::Request& request) {
            const int now = ++active;
            int seen = maxActive.load();
            while (now > seen && !maxActive.compare_exchange_weak(seen, now)) {
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(thinkMs));
            --active;
            const auto parts = request.path.split('/');
            LoopbackHttpServer::Reply reply;
            if (parts.size() != 4 || !parts[3].endsWith(".png")) {
                reply.status = 404;
                return reply;
            }
            const TileId tile{parts[1].toInt(), parts[2].toInt(), parts[3].chopped(4).toInt()};
            if (const auto it = hostile.find(tile); it != hostile.end()) return it->second;
            if (failing) {
                reply.status = 500;
                return reply;
            }
            if (missing.count(tile)) {
                reply.status = 404;
                reply.body = "<html>not here</html>";
                reply.contentType = "text/html";
                return reply;
            }
            reply.contentType = "image/png";
            reply.body = tilePng(tile);
            std::lock_guard lock(headersMutex);
            reply.headers = cacheHeaders;
            return reply;
        });
    }
    void TearDown() override {
        server->stop();
        VirtualClockTest::TearDown();
    }

    QString urlTemplate() const { return QStringLiteral("http://127.0.0.1:%1/{z}/{x}/{y}.png").arg(server->port()); }
    std::unique_ptr<NetworkTileLoader> makeLoader(const QString& cacheFolder) {
        NetworkTileLoader::Options options;
        options.urlTemplate = urlTemplate();
        options.userAgent = ProductConfig::userAgent();
        options.cacheDirectory = cacheFolder;
        return std::make_unique<NetworkTileLoader>(*clock, options);
    }
    // Asks for the tiles and waits until every one has arrived (or came back as nothing).
    std::map<TileId, QImage> load(TileLoader& loader, const std::vector<TileId>& tiles) {
        std::map<TileId, QImage> arrived;
        loader.setDelivery([&arrived](const TileId& tile, const QImage& image) { arrived[tile] = image; });
        loader.request(tiles);
        EXPECT_TRUE(waitUntil([&] { return arrived.size() == tiles.size(); }, 10000));
        loader.setDelivery({});
        return arrived;
    }
    static std::vector<TileId> screenful() {
        std::vector<TileId> tiles;
        for (int x = 0; x < 3; ++x)
            for (int y = 0; y < 2; ++y)
                tiles.push_back({12, 2470 + x, 1280 + y});
        return tiles;
    }
    void setCacheHeaders(QList<QPair<QByteArray, QByteArray>> headers) {
        std::lock_guard lock(headersMutex);
        cacheHeaders = std::move(headers);
    }

    std::unique_ptr<LoopbackHttpServer> server;
    std::atomic<int> active{0};
    std::atomic<int> maxActive{0};
    int thinkMs = 15;
    std::set<TileId> missing;
    // Answers of the test's choosing for some tiles (set before they are asked for).
    std::map<TileId, LoopbackHttpServer::Reply> hostile;
    std::atomic<bool> failing{false};
    std::mutex headersMutex;
    QList<QPair<QByteArray, QByteArray>> cacheHeaders;
};

QByteArray png(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(0x33, 0x66, 0x99));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

TEST_F(TileServerTest, SecondLookWithinTheCacheLifeAsksTheServerNothing) {
    const auto httpDate = [](qint64 fromNow) {
        return QLocale::c()
            .toString(QDateTime::currentDateTimeUtc().addSecs(fromNow), "ddd, dd MMM yyyy hh:mm:ss 'GMT'")
            .toLatin1();
    };
    struct Case {
        const char* name;
        QList<QPair<QByteArray, QByteArray>> headers;
        bool secondLookAsks;
    };
    const Case cases[] = {
        {"no caching headers: kept a week", {}, false},
        {"max-age of a day", {{"Cache-Control", "max-age=86400"}}, false},
        {"Expires in an hour", {{"Expires", httpDate(3600)}}, false},
        {"expired an hour ago", {{"Expires", httpDate(-3600)}}, true},
        {"revalidate every time", {{"Cache-Control", "no-cache"}}, true},
        {"never stored", {{"Cache-Control", "no-store"}}, true},
    };
    const auto tiles = screenful();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir cache;
        setCacheHeaders(c.headers);
        const std::size_t before = server->requestCount();
        {
            auto loader = makeLoader(cache.path());
            const auto arrived = load(*loader, tiles);
            for (const auto& tile : tiles)
                EXPECT_EQ(arrived.at(tile).pixelColor(100, 100), tileColor(tile));
        }
        EXPECT_EQ(server->requestCount() - before, tiles.size());
        // The same place seen again after a restart of the app.
        auto loader = makeLoader(cache.path());
        const auto again = load(*loader, tiles);
        for (const auto& tile : tiles)
            EXPECT_EQ(again.at(tile).pixelColor(10, 10), tileColor(tile));
        EXPECT_EQ(server->requestCount() - before, c.secondLookAsks ? 2 * tiles.size() : tiles.size());
    }
}

TEST_F(TileServerTest, AtMostTwoTransfersAndTheAppNamesItself) {
    thinkMs = 40;
    QTemporaryDir cache;
    auto loader = makeLoader(cache.path());
    std::vector<TileId> tiles;
    for (int x = 0; x < 8; ++x)
        tiles.push_back({5, x, 9});
    load(*loader, tiles);
    EXPECT_EQ(server->requestCount(), tiles.size());
    EXPECT_EQ(maxActive.load(), 2);
    for (const auto& request : server->requests()) {
        EXPECT_EQ(request.method, "GET");
        EXPECT_EQ(QString::fromLatin1(request.headers.value("user-agent")), ProductConfig::userAgent());
    }
    EXPECT_TRUE(ProductConfig::userAgent().startsWith(QStringLiteral("Lumivex/")));
    EXPECT_TRUE(ProductConfig::userAgent().contains(QStringLiteral("support@lumivex.app")));
}

TEST_F(TileServerTest, TilesTheServerLacksArriveAsNothingAndWishesChangeTheQueue) {
    QTemporaryDir cache;
    auto loader = makeLoader(cache.path());
    missing = {{3, 1, 1}};
    const auto arrived = load(*loader, {{3, 1, 1}, {3, 2, 2}});
    EXPECT_TRUE(arrived.at({3, 1, 1}).isNull());
    EXPECT_FALSE(arrived.at({3, 2, 2}).isNull());

    // The map moved on before most of a screenful started: only what is wanted now is fetched.
    thinkMs = 200;
    const std::size_t before = server->requestCount();
    std::map<TileId, QImage> got;
    loader->setDelivery([&got](const TileId& tile, const QImage& image) { got[tile] = image; });
    std::vector<TileId> first;
    for (int x = 0; x < 10; ++x)
        first.push_back({6, x, 20});
    loader->request(first);
    loader->request({{6, 40, 40}, {6, 41, 40}});
    ASSERT_TRUE(waitUntil([&] { return got.count({6, 40, 40}) && got.count({6, 41, 40}); }, 10000));
    clock->drainBackground();
    EXPECT_LE(server->requestCount() - before, 4u); // two already on their way, then the new two
    loader->setDelivery({});
}

TEST_F(TileServerTest, ProductSettingsChooseTheSource) {
    QTemporaryDir home;
    const QByteArray previous = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", home.path().toUtf8());
    ProductConfig::reset();
    ProductConfig::shared().set(QStringLiteral("tileUrl"), urlTemplate());
    {
        auto made = TileLoaderFactory::make(ProductConfig::shared(), *clock);
        ASSERT_TRUE(made);
        load(**made, {{1, 0, 0}});
        EXPECT_EQ(server->requestCount(), 1u);
        EXPECT_TRUE(QDir(home.filePath("lumivex/tiles")).exists());
    }
    struct Case {
        const char* tiles;
        const char* url;
        MapErrorReason reason;
    };
    const Case bad[] = {
        {"", "ftp://example.org/{z}/{x}/{y}.png", MapErrorReason::badTileUrl},
        {"", "http://127.0.0.1/{z}/{x}.png", MapErrorReason::badTileUrl},
        {"carrier-pigeon", "", MapErrorReason::badTileSetting},
        {"mbtiles:/no/such/file.mbtiles", "", MapErrorReason::tilesFileUnreadable},
    };
    for (const auto& c : bad) {
        ProductConfig::reset();
        ProductConfig::shared().set(QStringLiteral("tiles"), QString::fromLatin1(c.tiles));
        if (*c.url) ProductConfig::shared().set(QStringLiteral("tileUrl"), QString::fromLatin1(c.url));
        auto made = TileLoaderFactory::make(ProductConfig::shared(), *clock);
        ASSERT_FALSE(made) << c.tiles << c.url;
        EXPECT_TRUE(made.error().is(c.reason)) << made.error().description().toStdString();
    }
    // A bad offline map falls back to the configured tile server and says why.
    ProductConfig::reset();
    ProductConfig::shared().set(QStringLiteral("tiles"), QStringLiteral("mbtiles:/no/such/file.mbtiles"));
    ProductConfig::shared().set(QStringLiteral("tileUrl"), urlTemplate());
    std::optional<Error> problem;
    auto fallback = TileLoaderFactory::makeOrFallBack(ProductConfig::shared(), *clock, problem);
    ASSERT_TRUE(problem);
    load(*fallback, {{2, 1, 1}});
    EXPECT_EQ(server->requestCount(), 2u);
    ProductConfig::reset();
    qputenv("XDG_CACHE_HOME", previous);
}

TEST_F(TileServerTest, WhateverATileServerSendsATileCostsBoundedMemory) {
    thinkMs = 0;
    constexpr qint64 megabyte = 1024 * 1024;
    LoopbackHttpServer::Reply endless;
    endless.contentType = "image/png";
    endless.mode = LoopbackHttpServer::Mode::Endless;
    endless.body = QByteArray(megabyte, 'x');
    LoopbackHttpServer::Reply heavy;
    heavy.contentType = "image/png";
    heavy.body = QByteArray(6 * megabyte, 'x');
    LoopbackHttpServer::Reply giant;
    giant.contentType = "image/png";
    giant.body = png(5700, 5700);
    LoopbackHttpServer::Reply large;
    large.contentType = "image/png";
    large.body = png(1024, 1024);
    struct Case {
        const char* name;
        TileId tile;
        LoopbackHttpServer::Reply reply;
        QSize size; // 0 x 0: no tile
    };
    const Case cases[] = {
        {"1 MB chunks without end", {6, 1, 1}, endless, {0, 0}},
        {"a body of 6 MB", {6, 2, 1}, heavy, {0, 0}},
        {"a picture of 5700 x 5700 pixels", {6, 3, 1}, giant, {0, 0}},
        {"a picture of 1024 x 1024 pixels, scaled down", {6, 4, 1}, large, {512, 512}},
    };
    std::vector<TileId> tiles{{6, 5, 1}};
    for (const auto& c : cases) {
        hostile[c.tile] = c.reply;
        tiles.push_back(c.tile);
    }
    QTemporaryDir cache;
    auto loader = makeLoader(cache.path());
    const auto arrived = load(*loader, tiles);
    EXPECT_EQ(arrived.at({6, 5, 1}).size(), QSize(256, 256));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(arrived.count(c.tile));
        EXPECT_EQ(arrived.at(c.tile).size(), c.size);
    }
    loader.reset();
    // The endless body was cut soon after the cap (what the sockets held on the way aside).
    server->stop();
    EXPECT_LT(server->bodyBytesSent(), 48 * megabyte);
}

TEST_F(TileServerTest, ATricklingServerHoldsATileNoLongerThanItsTime) {
    thinkMs = 0;
    LoopbackHttpServer::Reply trickle;
    trickle.contentType = "image/png";
    trickle.mode = LoopbackHttpServer::Mode::Trickle;
    trickle.body = tilePng({5, 1, 9});
    trickle.trickleMs = 200;
    hostile[{5, 1, 9}] = trickle;
    hostile[{5, 2, 9}] = trickle;
    QTemporaryDir cache;
    auto loader = makeLoader(cache.path());
    std::map<TileId, QImage> arrived;
    loader->setDelivery([&arrived](const TileId& tile, const QImage& image) { arrived[tile] = image; });
    loader->request({{5, 1, 9}, {5, 2, 9}, {5, 3, 9}, {5, 4, 9}});
    // Both connections are taken by the trickling tiles; a byte keeps coming, so the
    // transfer never stalls.
    ASSERT_TRUE(waitUntil([&] { return server->requestCount() == 2; }));
    EXPECT_FALSE(waitUntil([&] { return !arrived.empty(); }, 500));

    advance(NetworkTileLoader::Options().tileSeconds);
    ASSERT_TRUE(waitUntil([&] { return arrived.size() == 4; }));
    EXPECT_TRUE(arrived.at({5, 1, 9}).isNull());
    EXPECT_TRUE(arrived.at({5, 2, 9}).isNull());
    EXPECT_EQ(arrived.at({5, 3, 9}).pixelColor(1, 1), tileColor({5, 3, 9}));
    EXPECT_EQ(arrived.at({5, 4, 9}).pixelColor(1, 1), tileColor({5, 4, 9}));
    loader->setDelivery({});
}

TEST_F(TileServerTest, TileAfterTileFailingIsToldOnceAndSoIsItsEnd) {
    thinkMs = 0;
    QTemporaryDir cache;
    auto loader = makeLoader(cache.path());
    std::vector<std::optional<Error>> notices;
    loader->setSourceNotice([&notices](const std::optional<Error>& problem) { notices.push_back(problem); });
    // Tiles the server does not have are no failure of the server.
    missing = {{7, 0, 0}, {7, 1, 0}, {7, 2, 0}, {7, 3, 0}, {7, 4, 0}, {7, 5, 0}, {7, 6, 0}, {7, 7, 0}, {7, 8, 0}};
    load(*loader, std::vector<TileId>(missing.begin(), missing.end()));
    clock->runPending();
    EXPECT_TRUE(notices.empty());

    failing = true;
    std::vector<TileId> tiles;
    for (int x = 0; x < TileLoader::failuresBeforeProblem + 3; ++x)
        tiles.push_back({7, x, 1});
    load(*loader, tiles);
    clock->runPending();
    ASSERT_EQ(notices.size(), 1u);
    ASSERT_TRUE(notices.front());
    EXPECT_TRUE(notices.front()->is(MapErrorReason::tilesUnavailable));
    EXPECT_TRUE(notices.front()->detail.contains(QStringLiteral("HTTP 500"))) << notices.front()->detail.toStdString();
    EXPECT_TRUE(loader->problem());

    failing = false;
    const auto arrived = load(*loader, {{7, 0, 2}});
    clock->runPending();
    EXPECT_FALSE(arrived.at({7, 0, 2}).isNull());
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_FALSE(notices.back());
    EXPECT_FALSE(loader->problem());
}
