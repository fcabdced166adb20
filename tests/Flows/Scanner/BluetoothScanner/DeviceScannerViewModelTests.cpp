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
    auto map = std::make_unique<DeviceScannerViewModel>(*manager);
    map->delegate = &mapScreen;
    auto scan = std::make_unique<DeviceScannerViewModel>(*manager);
    scan->delegate = &scanScreen;

    auto mine = std::make_shared<Device>(QUuid::createUuid(), QStringLiteral("Buds"), -50);
    auto other = std::make_shared<Device>(QUuid::createUuid(), std::nullopt, -80);
    const QDateTime before = QDateTime::currentDateTime();
    manager->allDevices.send({{other, false}, {mine, true}});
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
    manager->allDevices.send({});
    EXPECT_EQ(scanScreen.lists.size(), 1u);
    EXPECT_EQ(mapScreen.lists.size(), 2u);
    EXPECT_TRUE(mapScreen.log.isEmpty());
    map.reset();
    EXPECT_EQ(manager->allDevices.subscriberCount(), 0u);
}
