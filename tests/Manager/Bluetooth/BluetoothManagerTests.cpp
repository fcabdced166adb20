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

TEST(PeripheralTest, EqualByIdentifierAndSignalStrength) {
    const QUuid id = QUuid::createUuid();
    EXPECT_EQ((Peripheral{{id, QStringLiteral("x")}, -50}), (Peripheral{{id, QStringLiteral("y")}, -50}));
    EXPECT_NE((Peripheral{{id, std::nullopt}, -50}), (Peripheral{{id, std::nullopt}, -51}));
    EXPECT_NE((Peripheral{{id, std::nullopt}, -50}), (Peripheral{{QUuid::createUuid(), std::nullopt}, -50}));
}

} // namespace
} // namespace lumivex
