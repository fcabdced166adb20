// The Bluetooth scan session without a screen: a device manager on the simulated radio, its
// tracked devices and the history in a store in a temporary folder, on the virtual clock.
#include "Manager/Bluetooth/DeviceManager.h"
#include "Manager/CoreData/CoreDataManager.h"
#include "Manager/CoreData/DeviceRepository.h"
#include "Manager/Scan/BluetoothScanSession.h"
#include "Platform/Bluetooth/SimulatedCentralManager.h"
#include "Platform/Location/FixedLocationService.h"
#include "Support/BleHistory.h"
#include "Support/TestSupport.h"

#include <QStringList>

using namespace lumivex;

namespace {

class BluetoothScanSessionTest : public lumivex::testing::VirtualClockTest {
  protected:
    void SetUp() override {
        VirtualClockTest::SetUp();
        store = std::make_unique<CoreDataManager>(tempDir->filePath(QStringLiteral("Korvanta.sqlite")));
        repository = std::make_shared<DeviceRepository>(*store);
        deviceManager = std::make_unique<DeviceManager>(
            [this](CentralManagerDelegate& d) {
                auto r = std::make_unique<SimulatedCentralManager>(d);
                radio = r.get();
                return r;
            },
            std::make_shared<LocationManager>(std::make_shared<FixedLocationService>(std::nullopt)), repository);
        clock->runPending(); // the radio reports powered on
    }
    void TearDown() override {
        session.reset();
        deviceManager.reset();
        repository.reset();
        clock->drainBackground();
        store.reset();
        VirtualClockTest::TearDown();
    }

    void startSession() {
        session =
            std::make_unique<BluetoothScanSession>(*deviceManager, *store, [] { return QStringLiteral("UNKNOWN"); });
        session->start();
    }
    void hear(const QUuid& id, std::optional<QString> name, int rssi = -60) {
        radio->advertise({id, std::move(name)}, rssi);
    }
    // Every history record, sorted: "name id-prefix tracked/untracked".
    QStringList historyRecords() {
        return lumivex::testing::bleHistoryRecords(
            *store, [this](const std::function<bool()>& done) { return waitUntil(done); });
    }

    const QUuid pods = QUuid::fromString(QStringLiteral("{aaaa0000-0000-0000-0000-000000000001}"));
    const QUuid cam = QUuid::fromString(QStringLiteral("{bbbb0000-0000-0000-0000-000000000002}"));
    const QUuid mine = QUuid::fromString(QStringLiteral("{cccc0000-0000-0000-0000-000000000003}"));

    std::unique_ptr<CoreDataManager> store;
    std::shared_ptr<DeviceRepository> repository;
    std::unique_ptr<DeviceManager> deviceManager;
    SimulatedCentralManager* radio = nullptr;
    std::unique_ptr<BluetoothScanSession> session;
};

TEST_F(BluetoothScanSessionTest, TheRadioScansFromTheStartUntilTheEndWhichIsToldOnce) {
    hear(pods, QStringLiteral("My Pod 2"));
    ASSERT_FALSE(deviceManager->bluetoothManager().peripherals().empty());
    startSession();
    EXPECT_TRUE(radio->isScanning());
    EXPECT_TRUE(deviceManager->bluetoothManager().peripherals().empty()); // the list starts empty
    int finished = 0;
    session->onFinished = [&] { ++finished; };
    session->finish();
    session->finish();
    EXPECT_FALSE(radio->isScanning());
    EXPECT_TRUE(session->isFinished());
    EXPECT_EQ(finished, 1);
    // The finder scans again over the ended scan; the session goes along.
    session->start();
    EXPECT_TRUE(radio->isScanning());
}

TEST_F(BluetoothScanSessionTest, EachDeviceIsWrittenOncePerScanAndUpdatedWhenItChanges) {
    ASSERT_TRUE(repository->create(Device(mine, QStringLiteral("Mine"))));
    startSession();
    for (int i = 0; i < 50; ++i) {
        hear(pods, std::nullopt, -60 - i % 3);
        hear(cam, QStringLiteral("ESP32-CAM"), -70);
        hear(mine, QStringLiteral("Mine"), -65);
    }
    EXPECT_EQ(historyRecords(),
              (QStringList{"ESP32-CAM bbbb untracked", "Mine cccc tracked", "UNKNOWN aaaa untracked"}));

    // The camera becomes one of the user's own while the scan still hears devices.
    ASSERT_TRUE(repository->create(Device(cam, QStringLiteral("ESP32-CAM"))));
    hear(cam, QStringLiteral("ESP32-CAM"), -70);
    EXPECT_EQ(historyRecords(), (QStringList{"ESP32-CAM bbbb tracked", "Mine cccc tracked", "UNKNOWN aaaa untracked"}));

    // Lists after the end (the finder scans on top of the list) are written under the same scan.
    session->finish();
    session->start();
    hear(pods, QStringLiteral("My Pod 2"), -60);
    EXPECT_EQ(historyRecords(),
              (QStringList{"ESP32-CAM bbbb tracked", "Mine cccc tracked", "My Pod 2 aaaa untracked"}));

    // A new scan is a new date: its devices are written again, under it.
    session.reset();
    startSession();
    hear(pods, std::nullopt, -60);
    // The pods, and the two devices of the user's own, which every list holds.
    EXPECT_EQ(historyRecords().size(), 6) << historyRecords().join(" | ").toStdString();
}

TEST_F(BluetoothScanSessionTest, AListOfOnlyTheUsersOwnDevicesWritesNoNamelessRecord) {
    ASSERT_TRUE(repository->create(Device(mine, QStringLiteral("Mine"))));
    startSession();
    for (int i = 0; i < 20; ++i)
        hear(mine, QStringLiteral("Mine"), -65);
    EXPECT_EQ(historyRecords(), QStringList{"Mine cccc tracked"});
}

TEST_F(BluetoothScanSessionTest, NothingIsWrittenOnceTheSessionIsGone) {
    startSession();
    hear(pods, QStringLiteral("My Pod 2"));
    session.reset();
    hear(cam, QStringLiteral("ESP32-CAM"));
    EXPECT_EQ(historyRecords(), QStringList{"My Pod 2 aaaa untracked"});
}

} // namespace
