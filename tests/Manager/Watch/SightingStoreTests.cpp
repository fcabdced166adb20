#include "../CoreData/StoreTestSupport.h"
#include "Manager/CoreData/ManagedObjectModel.h"
#include "Manager/Watch/WatchEngine.h"

#include <QDir>
#include <gtest/gtest.h>

namespace lumivex::testing {
namespace {

const QDateTime t0 = QDateTime::fromString(QStringLiteral("2026-03-02T06:00:00Z"), Qt::ISODate);

WatchPlace network(int n) {
    return WatchPlace{std::nullopt, QStringLiteral("aa:bb:cc:00:00:0%1 10.0.%1.0/24").arg(n)};
}

// A Find My tag away from its owner, with the key `seed` names.
WatchReading findMyTag(char seed, QUuid radio = QUuid::createUuid()) {
    AdvertisementData data;
    data.manufacturerData[0x004C] = QByteArray::fromHex("121910") + QByteArray(22, seed) + QByteArray::fromHex("0100");
    return WatchReading{RadioPeripheral{radio, std::nullopt, std::make_shared<const AdvertisementData>(data)}, -60};
}

WatchReading samsungTag(std::uint32_t counter, char seed) {
    AdvertisementData data;
    QByteArray bytes = QByteArray::fromHex("60");
    bytes += char(counter >> 16);
    bytes += char(counter >> 8);
    bytes += char(counter);
    bytes += QByteArray(8, seed) + QByteArray(8, '\0');
    data.serviceData[QStringLiteral("0000fd5a-0000-1000-8000-00805f9b34fb")] = bytes;
    return WatchReading{
        RadioPeripheral{QUuid::createUuid(), std::nullopt, std::make_shared<const AdvertisementData>(data)}, -70};
}

class SightingStoreTest : public VirtualClockTest {
  protected:
    void SetUp() override {
        VirtualClockTest::SetUp();
        path = QDir(tempDir->path()).filePath(QStringLiteral("data/Korvanta.sqlite"));
    }
    std::unique_ptr<SightingStore> open() {
        auto store = SightingStore::open(path);
        EXPECT_TRUE(store) << (store ? "" : store.error().description().toStdString());
        return store ? std::move(*store) : nullptr;
    }
    // Scans every 5 minutes from `from` (minutes after t0) for `minutes` at `place`.
    std::vector<WatchAlert> scans(WatchEngine& engine, const std::vector<WatchReading>& heard, int from, int minutes,
                                  const WatchPlace& place) {
        std::vector<WatchAlert> alerts;
        for (int m = from; m < from + minutes; m += 5) {
            auto raised = engine.recordScan(heard, t0.addSecs(m * 60), place);
            EXPECT_TRUE(raised);
            if (raised) alerts.insert(alerts.end(), raised->begin(), raised->end());
        }
        return alerts;
    }
    QString path;
};

TEST_F(SightingStoreTest, AStoreOfThePreviousSchemaGainsTheWatchTablesAndKeepsItsRecords) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    {
        RawStore raw(path);
        for (int step = 0; step < 3; ++step)
            for (const auto& statement : ManagedObjectModel::korvanta()->migration(step))
                raw.exec(statement);
        raw.exec("INSERT INTO WiFiDevice (dateWiFi, ipWiFi, nameWiFi, isTrackedWiFi) VALUES (1700000000000, "
                 "'10.0.0.1', 'printer', 0)");
        raw.exec("INSERT INTO Device (id, name, latitude, longitude) VALUES (x'00112233445566778899aabbccddeeff', "
                 "'My Tile', 1, 2)");
        raw.exec("PRAGMA application_id=" + std::to_string(ManagedObjectModel::applicationId));
        raw.exec("PRAGMA user_version=3");
    }
    auto store = open();
    ASSERT_TRUE(store);
    WatchEngine engine(*store, nullptr);
    ASSERT_TRUE(engine.recordScan({findMyTag('a')}, t0, network(1)));
    EXPECT_EQ(store->sightingCount().valueOr(-1), 1);

    RawStore raw(path);
    EXPECT_EQ(raw.integer("PRAGMA user_version"), ManagedObjectModel::korvanta()->schemaVersion());
    EXPECT_EQ(raw.texts("SELECT nameWiFi FROM WiFiDevice"), std::vector<QString>{QStringLiteral("printer")});
    EXPECT_EQ(raw.texts("SELECT name FROM Device"), std::vector<QString>{QStringLiteral("My Tile")});
    EXPECT_EQ(raw.texts("PRAGMA integrity_check"), std::vector<QString>{QStringLiteral("ok")});
}

TEST_F(SightingStoreTest, SightingsGoAfterThirtyDaysAndClearingLeavesNothing) {
    auto store = open();
    ASSERT_TRUE(store);
    WatchEngine engine(*store, nullptr);
    ASSERT_TRUE(engine.recordScan({findMyTag('a'), findMyTag('b')}, t0, network(1)));
    ASSERT_TRUE(engine.recordScan({findMyTag('a'), findMyTag('b')}, t0.addSecs(300), network(1)));
    EXPECT_EQ(store->sightingCount().valueOr(-1), 2); // one stay each
    auto trackers = store->trackers();
    ASSERT_TRUE(trackers);
    ASSERT_EQ(trackers->size(), 2u);
    ASSERT_TRUE(engine.markMine(trackers->front().id));

    // 29 days on, a third tag: both old stays are still there; 31 days on they are gone.
    ASSERT_TRUE(engine.recordScan({findMyTag('c')}, t0.addDays(29), network(2)));
    EXPECT_EQ(store->sightingCount().valueOr(-1), 3);
    ASSERT_TRUE(engine.recordScan({findMyTag('c')}, t0.addDays(31).addSecs(3600), network(2)));
    EXPECT_EQ(store->sightingCount().valueOr(-1), 2);
    RawStore raw(path);
    // The tag the user calls theirs is remembered; the other one is forgotten with its sightings.
    EXPECT_EQ(raw.integer("SELECT count(*) FROM WatchTracker"), 2);
    EXPECT_EQ(raw.integer("SELECT count(*) FROM WatchTracker WHERE mine = 1"), 1);

    ASSERT_TRUE(store->clear());
    EXPECT_EQ(raw.integer("SELECT count(*) FROM WatchSighting"), 0);
    EXPECT_EQ(raw.integer("SELECT count(*) FROM WatchTracker"), 0);
}

TEST_F(SightingStoreTest, TheUsersOwnTagNeverAlertsAndAnAlertComesOnceADay) {
    auto store = open();
    ASSERT_TRUE(store);
    const QUuid tracked = QUuid::createUuid();
    WatchEngine engine(*store, nullptr, [&](const QUuid& id) { return id == tracked; });
    const auto followed = findMyTag('f');
    const auto own = findMyTag('o', tracked);
    // Home for an hour, a café for half an hour, the office all morning.
    std::vector<WatchAlert> alerts = scans(engine, {followed, own}, 0, 60, network(1));
    auto more = scans(engine, {followed, own}, 60, 30, network(2));
    alerts.insert(alerts.end(), more.begin(), more.end());
    EXPECT_TRUE(alerts.empty());
    more = scans(engine, {followed, own}, 90, 240, network(3));
    alerts.insert(alerts.end(), more.begin(), more.end());
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].at, t0.addSecs(90 * 60));
    EXPECT_EQ(alerts[0].verdict.places.size(), 3u);

    // "It's mine": a day later, on the same commute, nothing.
    ASSERT_TRUE(engine.markMine(alerts[0].tracker.id));
    more = scans(engine, {followed}, 24 * 60 + 0, 60, network(1));
    auto later = scans(engine, {followed}, 24 * 60 + 60, 30, network(2));
    auto office = scans(engine, {followed}, 24 * 60 + 90, 60, network(3));
    EXPECT_TRUE(more.empty() && later.empty() && office.empty());
}

TEST_F(SightingStoreTest, TwoWatchersOnOneStoreRaiseOneAlert) {
    auto first = open();
    auto second = open();
    ASSERT_TRUE(first && second);
    WatchEngine app(*first, nullptr), service(*second, nullptr);
    const auto tag = findMyTag('t');
    std::vector<WatchAlert> alerts;
    for (int m = 0; m <= 90; m += 5) {
        const WatchPlace place = network(m < 30 ? 1 : m < 60 ? 2 : 3);
        for (WatchEngine* engine : {&app, &service}) {
            auto raised = engine->recordScan({tag}, t0.addSecs(m * 60), place);
            ASSERT_TRUE(raised);
            alerts.insert(alerts.end(), raised->begin(), raised->end());
        }
    }
    EXPECT_EQ(alerts.size(), 1u);
}

TEST_F(SightingStoreTest, ASamsungTagIsFollowedAcrossIdentifiersUnlessTwoCouldBeIt) {
    auto store = open();
    ASSERT_TRUE(store);
    WatchEngine engine(*store, nullptr);
    // One tag: counter 10 then 11 a quarter of an hour later.
    ASSERT_TRUE(engine.recordScan({samsungTag(10, 'a')}, t0, network(1)));
    ASSERT_TRUE(engine.recordScan({samsungTag(11, 'b')}, t0.addSecs(900), network(2)));
    EXPECT_EQ(store->trackers()->size(), 1u);
    // Two tags whose counters meet (20 and 21 both before a 22): the new identifier is a new tracker.
    ASSERT_TRUE(engine.recordScan({samsungTag(20, 'c'), samsungTag(21, 'd')}, t0.addSecs(1800), network(1)));
    ASSERT_TRUE(engine.recordScan({samsungTag(22, 'e')}, t0.addSecs(2700), network(1)));
    EXPECT_EQ(store->trackers()->size(), 4u);
    // A counter that follows one heard too long ago: no link either.
    ASSERT_TRUE(engine.recordScan({samsungTag(12, 'f')}, t0.addSecs(900 + 3600), network(1)));
    EXPECT_EQ(store->trackers()->size(), 5u);
}

} // namespace
} // namespace lumivex::testing
