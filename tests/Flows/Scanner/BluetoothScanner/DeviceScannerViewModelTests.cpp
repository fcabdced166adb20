#include "Flows/Scanner/BluetoothScanner/DeviceScannerViewModel.h"

#include "Platform/Bluetooth/SimulatedCentralManager.h"
#include "Platform/Location/FixedLocationService.h"
#include "Support/TestSupport.h"

using namespace lumivex;

namespace {

class NoStore final : public Repository {
  public:
    std::vector<DevicePtr> fetchAll() override { return {}; }
    Status create(const Device&) override { return {}; }
    Status update(const Device&) override { return {}; }
    Status deleteDevice(const Device&) override { return {}; }
};

// A screen that writes down what its adapter tells it.
struct Screen final : DeviceScannerBLEViewModelDelegate {
    void didUpdateDevices(const std::vector<DeviceBLEScannerCellViewModel>& devices) override {
        lists.push_back(devices);
    }
    void didChangePowerState(bool isOn) override { log << QStringLiteral("power %1").arg(isOn); }
    void didChangeAuthorization(bool isAuthorized) override { log << QStringLiteral("auth %1").arg(isAuthorized); }
    std::vector<std::vector<DeviceBLEScannerCellViewModel>> lists;
    QStringList log;
};

struct DeviceAdapterTest : lumivex::testing::VirtualClockTest {
    void SetUp() override {
        VirtualClockTest::SetUp();
        manager = std::make_unique<DeviceManager>(
            [](CentralManagerDelegate& d) { return std::make_unique<SimulatedCentralManager>(d); },
            std::make_shared<LocationManager>(std::make_shared<FixedLocationService>(std::nullopt)),
            std::make_shared<NoStore>());
    }
    void TearDown() override {
        manager.reset();
        VirtualClockTest::TearDown();
    }
    std::unique_ptr<DeviceManager> manager;
};

} // namespace

TEST_F(DeviceAdapterTest, ListsReachEveryAdapterAndRadioStateOnlyTheNewest) {
    Screen scanScreen, mapScreen;
    auto map = std::make_unique<DeviceScannerViewModel>(*manager, *clock);
    map->delegate = &mapScreen;
    auto scan = std::make_unique<DeviceScannerViewModel>(*manager, *clock);
    scan->delegate = &scanScreen;

    auto mine = std::make_shared<Device>(QUuid::createUuid(), QStringLiteral("Buds"), -50);
    auto other = std::make_shared<Device>(QUuid::createUuid(), std::nullopt, -80);
    const QDateTime before = QDateTime::currentDateTime();
    const DeviceList list({{other, false}, {mine, true}});
    manager->allDevices.send({DeviceListUpdate::Kind::rebuilt, 0, &list});
    for (const Screen* s : {&scanScreen, &mapScreen}) {
        ASSERT_EQ(s->lists.size(), 1u);
        const auto& rows = s->lists[0];
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0].device, other);
        EXPECT_FALSE(rows[0].isTracking);
        EXPECT_EQ(rows[1].device, mine);
        EXPECT_TRUE(rows[1].isTracking);
        EXPECT_GE(rows[0].dateScan, before);
    }

    manager->didChangePowerState(false);
    manager->didChangeAuthorization(true);
    EXPECT_EQ(scanScreen.log, (QStringList{"power 0", "auth 1"}));
    EXPECT_TRUE(mapScreen.log.isEmpty());

    // The newest adapter gone: the manager still holds its forwarder, which now passes
    // nothing on; the other adapter keeps receiving lists.
    scan.reset();
    manager->didChangePowerState(true);
    advance(DeviceScannerViewModel::listSeconds);
    const DeviceList empty;
    manager->allDevices.send({DeviceListUpdate::Kind::rebuilt, 0, &empty});
    EXPECT_EQ(scanScreen.lists.size(), 1u);
    EXPECT_EQ(mapScreen.lists.size(), 2u);
    EXPECT_TRUE(mapScreen.log.isEmpty());
    map.reset();
    EXPECT_EQ(manager->allDevices.subscriberCount(), 0u);
}

// A busy room changes the list thousands of times a second; a screen gets it at most once a
// frame: the first change at once, the others together at the end of the frame, as the list
// then stands. Nothing heard in between is missing from it.
TEST_F(DeviceAdapterTest, AScreenGetsTheListAtMostOnceAFrameAndNothingIsLeftOut) {
    Screen screen;
    DeviceScannerViewModel adapter(*manager, *clock);
    adapter.delegate = &screen;
    clock->runPending(); // powered on
    auto* radio = static_cast<SimulatedCentralManager*>(manager->bluetoothManager().centralManager());
    std::vector<QUuid> heard;
    for (int i = 0; i < 300; ++i) {
        heard.push_back(QUuid::createUuid());
        radio->advertise({heard.back(), QStringLiteral("dev-%1").arg(i)}, -60);
    }
    ASSERT_EQ(screen.lists.size(), 1u);
    EXPECT_EQ(screen.lists[0].size(), 1u);
    advance(DeviceScannerViewModel::listSeconds * 0.5);
    EXPECT_EQ(screen.lists.size(), 1u);
    advance(DeviceScannerViewModel::listSeconds * 0.6);
    ASSERT_EQ(screen.lists.size(), 2u);
    ASSERT_EQ(screen.lists[1].size(), 300u);
    for (std::size_t i = 0; i < heard.size(); ++i)
        EXPECT_EQ(screen.lists[1][i].device->id, heard[i]);
    // Quiet for a frame: the next change goes out at once again.
    advance(DeviceScannerViewModel::listSeconds);
    radio->advertise({heard[0], QStringLiteral("dev-0")}, -40);
    ASSERT_EQ(screen.lists.size(), 3u);
    EXPECT_EQ(screen.lists[2][0].device->rssi, -40);
}
