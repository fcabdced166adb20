#pragma once

#include "Flows/Scanner/BluetoothScanner/BluetoothScannerViewController.h"
#include "Flows/Scanner/BluetoothScanner/BluetoothScannerViewModel.h"
#include "Manager/Bluetooth/DeviceManager.h"
#include "Manager/CoreData/CoreDataManager.h"
#include "Manager/CoreData/DeviceRepository.h"
#include "Platform/Audio/SilentAudioSystem.h"
#include "Platform/Bluetooth/SimulatedCentralManager.h"
#include "Platform/UI/AlertController.h"
#include "Platform/UI/NavigationBar.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TabBarController.h"
#include "Platform/UI/Window.h"
#include "Support/BleHistory.h"
#include "Support/TestSupport.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace lumivex {
class SaveFileDialog;
}

namespace lumivex::testing {

// The Bluetooth screens on a window inside a tab, over a device manager on the simulated
// radio and a store in the temporary folder, with a silent sound output; on the virtual clock.
class BluetoothScreenFixture : public VirtualClockTest {
  protected:
    struct Coordinator : BluetoothScannerViewModelDelegate {
        void goBack() override { ++backs; }
        int backs = 0;
    };

    void SetUp() override;
    void TearDown() override;
    // Where the store lives: a file in the temporary folder, unless a test wants it elsewhere.
    virtual QString storePath();

    // The scan screen on top of a first screen, in the first tab, as the coordinator pushes it.
    void showScanScreen();
    // A screen pushed over a first screen of the first tab, on a new window.
    void pushInATab(ui::ViewController* pushed, bool animated);
    // Ends the count: the 52nd tick falls due at 5.2 s.
    void finishCount() { advance(5.2 + 1e-6); }

    void hear(const QUuid& id, std::optional<QString> name, int rssi) { radio->advertise({id, std::move(name)}, rssi); }
    void track(const QUuid& id, const QString& name) { EXPECT_TRUE(repository->create(Device(id, name))); }
    ui::AlertController* alertOver(ui::ViewController* screen) const {
        return qobject_cast<ui::AlertController*>(screen->presentedViewController());
    }
    ui::TableView* table() const { return screen->tableView(); }
    // "header: name distance, ..." for every section of the list on screen.
    QStringList shownRows();
    // Every history record, sorted: "name id-prefix tracked/untracked".
    QStringList historyRecords() {
        return bleHistoryRecords(*store, [this](const std::function<bool()>& done) { return waitUntil(done); });
    }

    std::unique_ptr<CoreDataManager> store;
    std::shared_ptr<DeviceRepository> repository;
    std::unique_ptr<DeviceManager> deviceManager;
    std::shared_ptr<SilentAudioSystem> audio = std::make_shared<SilentAudioSystem>();
    std::optional<QString> soundFile; // the finding sound the finders get; absent: none shipped
    SimulatedCentralManager* radio = nullptr;
    CentralManagerState radioState = CentralManagerState::poweredOn;
    SimulatedRadioScript radioScript; // what the radio plays besides `hear`, set before SetUp
    std::shared_ptr<Coordinator> coordinator = std::make_shared<Coordinator>();
    std::unique_ptr<ui::Window> window;
    ui::TabBarController* tabs = nullptr;
    ui::NavigationController* nav = nullptr;
    BluetoothScannerViewController* screen = nullptr;
    std::shared_ptr<SaveFileDialog> saveDialog; // the screens' "Save report" asks it; none: no button
};

} // namespace lumivex::testing
