#include "Flows/Watch/WatchController.h"
#include "Manager/Preferences/PreferenceKeys.h"
#include "Platform/Bluetooth/SimulatedCentralManager.h"
#include "Support/TestSupport.h"

#include <gtest/gtest.h>

namespace lumivex::testing {
namespace {

// The app's watch on the virtual clock: a simulated radio with a tag in the bag and a scripted
// journey over three networks.
class WatchControllerTest : public VirtualClockTest {
  protected:
    void SetUp() override {
        VirtualClockTest::SetUp();
        SimulatedRadioScript script;
        SimulatedRadioScript::Peripheral tag;
        AdvertisementData data;
        data.manufacturerData[0x004C] =
            QByteArray::fromHex("121910") + QByteArray(22, 'b') + QByteArray::fromHex("0100");
        tag.peripheral =
            RadioPeripheral{QUuid::createUuid(), std::nullopt, std::make_shared<const AdvertisementData>(data)};
        tag.start = 0.5;
        tag.interval = 2;
        tag.rssi = {-60};
        script.peripherals.push_back(tag);

        WatchController::Dependencies d;
        d.scheduler = clock;
        d.preferences = prefs;
        d.storePath = tempDir->filePath(QStringLiteral("Korvanta.sqlite"));
        d.radio = [this, script](CentralManagerDelegate& delegate) {
            auto made = std::make_unique<SimulatedCentralManager>(delegate, script);
            radio = made.get();
            return made;
        };
        d.places = [this] {
            return WatchPlaceSource::scripted([this] {
                const int n = clock->now() < 1800 ? 1 : clock->now() < 3600 ? 2 : 3;
                return WatchPlace{std::nullopt, QStringLiteral("aa:bb:cc:00:00:0%1 10.0.%1.0/24").arg(n)};
            });
        };
        d.wallClock = [this] {
            return QDateTime::fromString(QStringLiteral("2026-03-02T06:00:00Z"), Qt::ISODate)
                .addMSecs(qint64(clock->now() * 1000));
        };
        watch = std::make_unique<WatchController>(std::move(d));
        watch->onInAppAlert = [this](std::int64_t tracker, const QString& text) { lines.emplace_back(tracker, text); };
    }
    void TearDown() override {
        watch.reset();
        VirtualClockTest::TearDown();
    }

    std::unique_ptr<WatchController> watch;
    SimulatedCentralManager* radio = nullptr;
    std::vector<std::pair<std::int64_t, QString>> lines;
};

TEST_F(WatchControllerTest, WatchesOnlyWhileSwitchedOnAndSaysSoInItsOwnLine) {
    watch->resume();
    EXPECT_FALSE(watch->isRunning());
    EXPECT_EQ(radio, nullptr); // off: not even a radio is made

    watch->setEnabled(true);
    EXPECT_TRUE(preferences().boolValue(PreferenceKeys::watchForTrackers));
    ASSERT_TRUE(watch->isRunning());
    advance(3600 + 600);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].second.startsWith(QStringLiteral(
        "A tracker seems to travel with you A Find My tracker (an AirTag or similar), away from its owner, "
        "heard at 3 places since ")))
        << lines[0].second.toStdString();
    ASSERT_TRUE(watch->markMine(lines[0].first));
    EXPECT_TRUE(watch->store()->tracker(lines[0].first)->value().mine);

    watch->setEnabled(false);
    EXPECT_FALSE(watch->isRunning());
    EXPECT_FALSE(radio->isScanning());
    ASSERT_TRUE(watch->clearSightings());
    EXPECT_EQ(watch->store()->sightingCount().valueOr(-1), 0);
}

TEST_F(WatchControllerTest, SightingsExpireWhileTheWatchIsOffToo) {
    const QString path = tempDir->filePath(QStringLiteral("Korvanta.sqlite"));
    const QDateTime now = QDateTime::fromString(QStringLiteral("2026-03-02T06:00:00Z"), Qt::ISODate);
    // Sightings written by another watcher (lumivex-scan) without expiring anything.
    const auto heard = [&](char seed, int daysAgo) {
        auto store = SightingStore::open(path, {});
        ASSERT_TRUE(store);
        WatchEngine engine(**store, nullptr);
        AdvertisementData data;
        data.manufacturerData[0x004C] =
            QByteArray::fromHex("121910") + QByteArray(22, seed) + QByteArray::fromHex("0100");
        const WatchReading tag{
            RadioPeripheral{QUuid::createUuid(), std::nullopt, std::make_shared<const AdvertisementData>(data)}, -60};
        ASSERT_TRUE(engine.recordScan({tag}, now.addDays(-daysAgo), WatchPlace{std::nullopt, QStringLiteral("net")}));
    };
    const auto count = [&] {
        auto store = SightingStore::open(path, {});
        return store ? (*store)->sightingCount().valueOr(-1) : -1;
    };
    heard('y', 1);
    heard('o', 40);
    ASSERT_EQ(count(), 2);
    watch->resume(); // the app starts with the switch off
    EXPECT_FALSE(watch->isRunning());
    EXPECT_EQ(count(), 1);

    heard('p', 35);
    ASSERT_EQ(count(), 2);
    watch->setEnabled(false);
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(radio, nullptr);
}

} // namespace
} // namespace lumivex::testing
