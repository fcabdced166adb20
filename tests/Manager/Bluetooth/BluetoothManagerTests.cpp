#include "Manager/Bluetooth/BluetoothManager.h"

#include "Platform/Bluetooth/SimulatedCentralManager.h"

#include "Support/TestSupport.h"

namespace lumivex {
namespace {

struct Recorder final : BluetoothManagerDelegate {
    QStringList events;
    void didChangeAuthorization(bool a) override { events << QStringLiteral("auth:%1").arg(a); }
    void didChangePowerState(bool on) override { events << QStringLiteral("power:%1").arg(on); }
    void didUpdatePeripherals() override { events << QStringLiteral("update"); }
    bool shouldConnect(const QUuid& id) override { return id == own; }
    bool shouldKeep(const QUuid& id) override { return id == own; }
    QUuid own;
};

class BluetoothManagerTest : public testing::VirtualClockTest {
  protected:
    void SetUp() override {
        VirtualClockTest::SetUp();
        manager = std::make_unique<BluetoothManager>([this](CentralManagerDelegate& d) {
            auto r = std::make_unique<SimulatedCentralManager>(d);
            radio = r.get();
            return r;
        });
        manager->setDelegate(&recorder);
        clock->runPending(); // the radio's first report: powered on
        recorder.events.clear();
    }
    void TearDown() override {
        manager.reset();
        VirtualClockTest::TearDown();
    }
    void hear(const QUuid& id, std::optional<QString> name, int rssi) { radio->advertise({id, std::move(name)}, rssi); }
    std::vector<std::pair<QUuid, int>> list() const {
        std::vector<std::pair<QUuid, int>> out;
        for (const auto& p : manager->peripherals())
            out.emplace_back(p.peripheral.identifier, p.rssi);
        return out;
    }

    Recorder recorder;
    SimulatedCentralManager* radio = nullptr;
    std::unique_ptr<BluetoothManager> manager;
    const QUuid a = QUuid::createUuid(), b = QUuid::createUuid(), c = QUuid::createUuid();
};

TEST_F(BluetoothManagerTest, RepeatedPeripheralKeepsPlaceAndReadingsAreStoredAsReported) {
    ASSERT_TRUE(radio->isScanning());
    hear(a, QStringLiteral("Tag"), -60);
    hear(b, QStringLiteral("Buds"), -70);
    hear(c, QStringLiteral("Buds"), -80); // same name, another device: its own entry
    hear(a, QStringLiteral("Tag"), -50);
    hear(b, QStringLiteral("Buds"), 127); // "not available" is stored like any reading
    EXPECT_EQ(list(), (std::vector<std::pair<QUuid, int>>{{a, -50}, {b, 127}, {c, -80}}));
    EXPECT_EQ(recorder.events.count(QStringLiteral("update")), 5);
    EXPECT_EQ(radio->connectRequestCount(), 0); // none of them is the user's own
}

TEST_F(BluetoothManagerTest, ConnectsOnlyToPeripheralsTheDelegateCallsTheUsersOwn) {
    recorder.own = b;
    hear(a, QStringLiteral("Stranger's buds"), -60);
    hear(b, QStringLiteral("My buds"), -60);
    hear(c, std::nullopt, -60);
    hear(b, QStringLiteral("My buds"), -61);
    EXPECT_EQ(radio->connectRequestCount(), 2);
    EXPECT_EQ(radio->lastConnectRequest().identifier, b);
}

TEST_F(BluetoothManagerTest, RadioStatesBecomeTwoNotifications) {
    struct Case {
        CentralManagerState state;
        QStringList events;
        bool scanning;
    };
    const std::vector<Case> cases = {
        {CentralManagerState::poweredOff, {"auth:1", "power:0"}, false},
        {CentralManagerState::unauthorized, {"auth:0", "power:1"}, false},
        {CentralManagerState::unknown, {}, false},
        {CentralManagerState::resetting, {}, false},
        {CentralManagerState::unsupported, {}, false},
        {CentralManagerState::poweredOn, {"auth:1", "power:1"}, true},
    };
    for (const auto& c : cases) {
        recorder.events.clear();
        radio->setState(c.state);
        EXPECT_EQ(recorder.events, c.events) << toString(c.state).toStdString();
        EXPECT_EQ(radio->isScanning(), c.scanning) << toString(c.state).toStdString();
    }
}

TEST_F(BluetoothManagerTest, OffAndOnResumesScanningWithoutClearing) {
    hear(a, std::nullopt, -60);
    radio->setState(CentralManagerState::poweredOff);
    hear(b, std::nullopt, -60); // not heard while off
    radio->setState(CentralManagerState::poweredOn);
    hear(c, std::nullopt, -70);
    EXPECT_EQ(list(), (std::vector<std::pair<QUuid, int>>{{a, -60}, {c, -70}}));
}

TEST_F(BluetoothManagerTest, RestartClearsAndStopKeepsTheList) {
    hear(a, std::nullopt, -60);
    manager->stopScan();
    EXPECT_FALSE(radio->isScanning());
    EXPECT_EQ(list().size(), 1u);
    manager->restartScan();
    EXPECT_TRUE(radio->isScanning());
    EXPECT_TRUE(list().empty());
    hear(b, std::nullopt, -61);
    EXPECT_EQ(list(), (std::vector<std::pair<QUuid, int>>{{b, -61}}));
}

TEST_F(BluetoothManagerTest, WithoutDelegateListStillUpdatesAndNothingIsConnected) {
    recorder.own = a;
    manager->setDelegate(nullptr);
    radio->setState(CentralManagerState::poweredOn);
    hear(a, std::nullopt, -60);
    hear(a, std::nullopt, -61);
    EXPECT_EQ(list(), (std::vector<std::pair<QUuid, int>>{{a, -61}}));
    EXPECT_EQ(radio->connectRequestCount(), 0);
    EXPECT_TRUE(recorder.events.isEmpty());
}

// A room flooded with made-up addresses: the list stays within its cap. When a newcomer would
// pass it, the tenth heard least recently goes at once (never the user's own), the others
// keep their order and their latest readings, and the count of those let go says the room is
// flooded until the next restart.
TEST_F(BluetoothManagerTest, AFullListLetsTheLeastRecentlyHeardGoButNeverTheUsersOwn) {
    manager->setMaxPeripherals(10);
    std::vector<QUuid> ids;
    for (int i = 0; i < 10; ++i)
        ids.push_back(QUuid::createUuid());
    recorder.own = ids[0]; // heard first and never again: the oldest of all
    for (int i = 0; i < 10; ++i)
        hear(ids[std::size_t(i)], std::nullopt, -50 - i);
    hear(ids[1], std::nullopt, -40); // heard again: now among the newest
    const auto generation = manager->generation();
    EXPECT_EQ(manager->droppedCount(), 0u);

    const QUuid newcomer = QUuid::createUuid();
    hear(newcomer, QStringLiteral("new"), -45);
    // 10 would become 11: down to 9, then the newcomer. ids[2] was the oldest that may go.
    EXPECT_EQ(list(), (std::vector<std::pair<QUuid, int>>{{ids[0], -50},
                                                          {ids[1], -40},
                                                          {ids[3], -53},
                                                          {ids[4], -54},
                                                          {ids[5], -55},
                                                          {ids[6], -56},
                                                          {ids[7], -57},
                                                          {ids[8], -58},
                                                          {ids[9], -59},
                                                          {newcomer, -45}}));
    EXPECT_EQ(manager->droppedCount(), 1u);
    EXPECT_NE(manager->generation(), generation);
    EXPECT_EQ(manager->indexOf(ids[3]), 2u);
    EXPECT_EQ(manager->indexOf(ids[2]), std::nullopt);
    EXPECT_EQ(manager->lastDiscovery().index, 9u);
    EXPECT_TRUE(manager->lastDiscovery().isNew);

    // A flood of a thousand: never more than ten, the user's own always among them.
    for (int i = 0; i < 1000; ++i) {
        hear(QUuid::createUuid(), std::nullopt, -70);
        ASSERT_LE(manager->peripherals().size(), 10u);
    }
    EXPECT_EQ(manager->indexOf(ids[0]), 0u);
    EXPECT_EQ(manager->droppedCount(), 1001u);
    manager->restartScan();
    EXPECT_EQ(manager->droppedCount(), 0u);
}

TEST(PeripheralTest, EqualByIdentifierAndSignalStrength) {
    const QUuid id = QUuid::createUuid();
    EXPECT_EQ((Peripheral{{id, QStringLiteral("x")}, -50}), (Peripheral{{id, QStringLiteral("y")}, -50}));
    EXPECT_NE((Peripheral{{id, std::nullopt}, -50}), (Peripheral{{id, std::nullopt}, -51}));
    EXPECT_NE((Peripheral{{id, std::nullopt}, -50}), (Peripheral{{QUuid::createUuid(), std::nullopt}, -50}));
}

} // namespace
} // namespace lumivex
