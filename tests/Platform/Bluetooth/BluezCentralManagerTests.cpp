#include "PrivateBluez.h"

#include "Platform/Bluetooth/BluezCentralManager.h"

#include "Support/TestSupport.h"

#include <QDBusVariant>

#include <vector>

namespace lumivex {
namespace {

using testing::PrivateBluez;

// Records what the radio reports and, like the scanner, starts scanning on powered on.
struct Recorder final : CentralManagerDelegate {
    std::vector<CentralManagerState> states;
    std::vector<std::pair<RadioPeripheral, int>> discoveries;
    int connects = 0;
    void centralManagerDidUpdateState(CentralManager& central) override {
        states.push_back(central.state());
        if (central.state() == CentralManagerState::poweredOn) central.scanForPeripherals();
    }
    void centralManagerDidDiscover(CentralManager&, const RadioPeripheral& p, int rssi) override {
        discoveries.emplace_back(p, rssi);
    }
    void centralManagerDidConnect(CentralManager&, const RadioPeripheral&) override { ++connects; }
};

const QString kAdapter = QStringLiteral("org.bluez.Adapter1");
const QString kDevice = QStringLiteral("org.bluez.Device1");

class BluezCentralManagerTest : public testing::VirtualClockTest {
  protected:
    void startBluez(PrivateBluez::Options options = {}) {
        const QString why = bluez.start(options);
        if (!why.isEmpty()) GTEST_SKIP() << "no private D-Bus with a mocked BlueZ: " << why.toStdString();
    }
    void makeRadio() { radio = std::make_unique<BluezCentralManager>(recorder, bluez.address()); }
    bool waitForState(CentralManagerState state) {
        return waitUntil([&] { return radio->state() == state; }, 20000);
    }
    // Scanning has reached BlueZ (the adapter says it is discovering).
    bool waitForDiscovering(const QString& adapter) {
        return waitUntil([&] { return bluez.property(adapter, kAdapter, QStringLiteral("Discovering")).toBool(); },
                         20000);
    }
    bool waitForDiscoveries(std::size_t n) {
        return waitUntil([&] { return recorder.discoveries.size() >= n; }, 20000);
    }
    // An adapter, the radio scanning on it, and one device heard: the device's path, or
    // empty when any of it failed. The adapter's path is kept in `adapter`.
    QString hearOneDevice(const QString& address, const QString& name) {
        adapter = bluez.addAdapter();
        makeRadio();
        if (!waitForState(CentralManagerState::poweredOn) || !waitForDiscovering(adapter)) return {};
        const QString device = bluez.addDevice(address, name);
        return waitForDiscoveries(1) ? device : QString();
    }
    void TearDown() override {
        radio.reset();
        bluez.stop();
        VirtualClockTest::TearDown();
    }

    PrivateBluez bluez;
    QString adapter;
    Recorder recorder;
    std::unique_ptr<BluezCentralManager> radio;
};

TEST_F(BluezCentralManagerTest, DiscoversAdvertisingDeviceWithStableIdentifierAndConnectsWithoutPairing) {
    startBluez();
    const QString adapter = bluez.addAdapter();
    makeRadio();
    EXPECT_TRUE(recorder.states.empty()) << "the first report must come on a later turn";
    ASSERT_TRUE(waitForState(CentralManagerState::poweredOn));
    ASSERT_TRUE(waitForDiscovering(adapter));
    EXPECT_TRUE(radio->isScanning());

    const QString device = bluez.addDevice(QStringLiteral("AA:BB:CC:DD:EE:FF"), QStringLiteral("My Pod 2"));
    ASSERT_TRUE(waitForDiscoveries(1));
    const auto& [peripheral, rssi] = recorder.discoveries[0];
    EXPECT_EQ(peripheral.name, QStringLiteral("My Pod 2"));
    EXPECT_EQ(rssi, -79);
    const QString adapterAddress = bluez.property(adapter, kAdapter, QStringLiteral("Address")).toString();
    EXPECT_EQ(peripheral.identifier,
              BluezCentralManager::identifierFor(adapterAddress, QStringLiteral("AA:BB:CC:DD:EE:FF")));
    EXPECT_NE(peripheral.identifier,
              BluezCentralManager::identifierFor(adapterAddress, QStringLiteral("AA:BB:CC:DD:EE:00")));

    radio->connect(peripheral);
    radio->connect(peripheral); // a second attempt while one runs is not sent again
    ASSERT_TRUE(waitUntil([&] { return recorder.connects == 1; }, 20000));
    EXPECT_FALSE(bluez.property(device, kDevice, QStringLiteral("Paired")).toBool());
}

TEST_F(BluezCentralManagerTest, EveryRssiChangeIsAnAdvertisement) {
    startBluez();
    const QString device = hearOneDevice(QStringLiteral("11:22:33:44:55:66"), QStringLiteral("Buds"));
    ASSERT_FALSE(device.isEmpty());

    bluez.updateProperties(device, kDevice, {{QStringLiteral("RSSI"), QVariant::fromValue<qint16>(-50)}});
    bluez.updateProperties(device, kDevice, {{QStringLiteral("RSSI"), QVariant::fromValue<qint16>(-61)}});
    ASSERT_TRUE(waitForDiscoveries(3));
    EXPECT_EQ(recorder.discoveries[1].second, -50);
    EXPECT_EQ(recorder.discoveries[2].second, -61);
    EXPECT_EQ(recorder.discoveries[2].first.identifier, recorder.discoveries[0].first.identifier);

    // A change that is not a signal reading is no advertisement; after stopping, nothing is reported.
    bluez.updateProperties(device, kDevice, {{QStringLiteral("Connected"), true}});
    radio->stopScan();
    bluez.updateProperties(device, kDevice, {{QStringLiteral("RSSI"), QVariant::fromValue<qint16>(-70)}});
    ASSERT_TRUE(
        waitUntil([&] { return !bluez.property(adapter, kAdapter, QStringLiteral("Discovering")).toBool(); }, 20000));
    EXPECT_EQ(recorder.discoveries.size(), 3u);
}

TEST_F(BluezCentralManagerTest, AdvertisedNamesLoseTheirHiddenCharacters) {
    startBluez();
    // A terminal colour escape, a right-to-left override and a zero-width space.
    ASSERT_FALSE(
        hearOneDevice(QStringLiteral("11:22:33:44:55:88"), QStringLiteral("\x1b[31mcam\u202egnp\u200b.exe")).isEmpty());
    EXPECT_EQ(recorder.discoveries[0].first.name, QStringLiteral("[31mcamgnp.exe"));
}

TEST_F(BluezCentralManagerTest, AdvertisementDataTravelsWithEveryDiscovery) {
    startBluez();
    const QString device = hearOneDevice(QStringLiteral("C0:FF:EE:00:00:01"), QStringLiteral("Tag"));
    ASSERT_FALSE(device.isEmpty());
    EXPECT_FALSE(recorder.discoveries[0].first.advertisement); // the mock's empty values say nothing

    const auto findMy = QByteArray::fromHex("121910e4c2a05f3b");
    for (const auto& [name, value] : std::vector<std::pair<QString, QVariant>>{
             {QStringLiteral("ManufacturerData"), PrivateBluez::manufacturerData({{0x004C, findMy}, {0x02E5, "\x01"}})},
             {QStringLiteral("ServiceData"),
              PrivateBluez::serviceData({{QStringLiteral("0000fd5a-0000-1000-8000-00805f9b34fb"), "\x42\x43"}})},
             {QStringLiteral("UUIDs"), QStringList{QStringLiteral("0000FEED-0000-1000-8000-00805F9B34FB")}},
             {QStringLiteral("Appearance"), QVariant::fromValue<quint16>(0x0200)}}) {
        ASSERT_EQ(bluez.setProperty(device, kDevice, name, value), QString()) << name.toStdString();
    }
    bluez.updateProperties(device, kDevice, {{QStringLiteral("RSSI"), QVariant::fromValue<qint16>(-50)}});
    ASSERT_TRUE(waitForDiscoveries(2));
    const auto data = recorder.discoveries[1].first.advertisement;
    ASSERT_TRUE(data);
    EXPECT_EQ(data->manufacturerData, (std::map<std::uint16_t, QByteArray>{{0x004C, findMy}, {0x02E5, "\x01"}}));
    EXPECT_EQ(data->serviceData,
              (std::map<QString, QByteArray>{{QStringLiteral("0000fd5a-0000-1000-8000-00805f9b34fb"), "\x42\x43"}}));
    EXPECT_EQ(data->serviceUuids, QStringList{QStringLiteral("0000feed-0000-1000-8000-00805f9b34fb")});
    EXPECT_EQ(data->appearance, 0x0200);

    // Unchanged data is handed on as the same object; changed data as a new one.
    bluez.updateProperties(device, kDevice, {{QStringLiteral("RSSI"), QVariant::fromValue<qint16>(-51)}});
    ASSERT_TRUE(waitForDiscoveries(3));
    EXPECT_EQ(recorder.discoveries[2].first.advertisement, data);
    ASSERT_EQ(bluez.setProperty(device, kDevice, QStringLiteral("ManufacturerData"),
                                PrivateBluez::manufacturerData({{0x004C, QByteArray::fromHex("0719")}})),
              QString());
    bluez.updateProperties(device, kDevice, {{QStringLiteral("RSSI"), QVariant::fromValue<qint16>(-52)}});
    ASSERT_TRUE(waitForDiscoveries(4));
    const auto changed = recorder.discoveries[3].first.advertisement;
    ASSERT_TRUE(changed);
    EXPECT_NE(changed, data);
    EXPECT_EQ(changed->manufacturerData.at(0x004C), QByteArray::fromHex("0719"));
    EXPECT_EQ(changed->appearance, 0x0200); // the rest stays
}

TEST_F(BluezCentralManagerTest, PowerOffAndOnAreReportedAndScanningResumes) {
    startBluez();
    const QString adapter = bluez.addAdapter();
    const QString device = bluez.addDevice(QStringLiteral("11:22:33:44:55:77"), QStringLiteral("Tag"));
    makeRadio();
    ASSERT_TRUE(waitForState(CentralManagerState::poweredOn));
    ASSERT_TRUE(waitForDiscovering(adapter));

    bluez.updateProperties(adapter, kAdapter, {{QStringLiteral("Powered"), false}});
    ASSERT_TRUE(waitForState(CentralManagerState::poweredOff));
    EXPECT_FALSE(radio->isScanning());
    bluez.updateProperties(device, kDevice, {{QStringLiteral("RSSI"), QVariant::fromValue<qint16>(-40)}});

    bluez.updateProperties(adapter, kAdapter, {{QStringLiteral("Powered"), true}});
    ASSERT_TRUE(waitForState(CentralManagerState::poweredOn));
    EXPECT_TRUE(radio->isScanning());
    bluez.updateProperties(device, kDevice, {{QStringLiteral("RSSI"), QVariant::fromValue<qint16>(-45)}});
    ASSERT_TRUE(waitForDiscoveries(1));
    EXPECT_EQ(recorder.discoveries.size(), 1u) << "nothing heard while off";
    EXPECT_EQ(recorder.discoveries[0].second, -45);
    EXPECT_EQ(recorder.states, (std::vector{CentralManagerState::poweredOn, CentralManagerState::poweredOff,
                                            CentralManagerState::poweredOn}));
}

TEST_F(BluezCentralManagerTest, NoAdapterOrAdapterRemovedIsUnsupported) {
    startBluez();
    makeRadio();
    ASSERT_TRUE(waitForState(CentralManagerState::unsupported));

    // Plugged in later: taken up.
    const QString adapter = bluez.addAdapter();
    ASSERT_TRUE(waitForState(CentralManagerState::poweredOn));
    bluez.call(QStringLiteral("/org/bluez"), QStringLiteral("org.bluez.Mock"), QStringLiteral("RemoveAdapter"),
               {QStringLiteral("hci0")});
    ASSERT_TRUE(waitForState(CentralManagerState::unsupported));
    EXPECT_FALSE(radio->isScanning());
}

TEST_F(BluezCentralManagerTest, BusWithoutBluezIsUnsupported) {
    startBluez({.startBluez = false});
    makeRadio();
    ASSERT_TRUE(waitForState(CentralManagerState::unsupported));
}

TEST_F(BluezCentralManagerTest, RefusedAccessIsUnauthorized) {
    startBluez({.startBluez = true, .refuseBluezCalls = true});
    makeRadio();
    ASSERT_TRUE(waitForState(CentralManagerState::unauthorized));
}

TEST(BluezCentralManagerNoBus, NoSystemBusIsUnsupported) {
    auto clock = std::make_shared<VirtualScheduler>();
    auto previous = Scheduler::current();
    Scheduler::install(clock);
    Recorder recorder;
    {
        QTemporaryDir dir;
        BluezCentralManager radio(recorder, QStringLiteral("unix:path=") + dir.filePath(QStringLiteral("nobody-here")));
        clock->runPending();
        EXPECT_EQ(radio.state(), CentralManagerState::unsupported);
        radio.scanForPeripherals();
        EXPECT_FALSE(radio.isScanning());
    }
    Scheduler::install(previous);
}

} // namespace
} // namespace lumivex
