#pragma once

#include "BluetoothManager.h"
#include "BluetoothManagerDelegate.h"
#include "DeviceKindTable.h"
#include "DeviceManagerDelegate.h"
#include "LocationManager.h"

#include "Manager/Devices/Device.h"
#include "Manager/Devices/Repository.h"

#include "Platform/Core/Subject.h"

#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace lumivex {

// The hub of the Bluetooth chain: owns the scanner, merges every new reading
// with the stored tracked devices, stamps heard tracked devices with the phone's last known
// position, and publishes the merged list. Main thread only.
//
// An advertisement costs no store round trip: the tracked devices are kept in memory and
// follow the repository's change reports, so the store is read again only after a device
// was created or deleted (or a read failed), and written only when a position moves.
class DeviceManager final : public BluetoothManagerDelegate {
  public:
    // The composition root's instance, made on first access with the app's radio, location
    // manager and tracked-device store.
    static DeviceManager& shared();

    // Making it makes the radio, so scanning begins as soon as the radio reports powered on.
    // `deviceKinds` tells trackers, cameras and audio devices apart (by default the shipped table).
    DeviceManager(const BluetoothManager::CentralFactory& radio, std::shared_ptr<LocationManager> locationManager,
                  std::shared_ptr<Repository> repository, std::shared_ptr<const DeviceKindTable> deviceKinds = nullptr);
    ~DeviceManager() override;

    BluetoothManager& bluetoothManager() { return *bluetoothManager_; }
    LocationManager& locationManager() { return *locationManager_; }
    Repository& repository() { return *repository_; }

    // Held strongly and replaced by whoever sets it last.
    void setDelegate(std::shared_ptr<DeviceManagerDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::shared_ptr<DeviceManagerDelegate>& delegate() const { return delegate_; }

    // Every merged list, untracked devices (in order of discovery) then tracked devices (in
    // store order), delivered synchronously on the main thread. Keeps no current value.
    PassthroughSubject<std::vector<DeviceTrackedModel>> allDevices;

    // The name given to a peripheral that advertises none (the catalogue's
    // "scanner.unknown"); "UNKNOWN" until set. Set it once at start-up.
    static void setUnknownNameText(std::function<QString()> text);
    static QString unknownNameText();

    void didChangeAuthorization(bool isAuthorized) override;
    void didChangePowerState(bool isOn) override;
    void didUpdatePeripherals() override;
    // Yes for a tracked device: the user's own devices are the only ones connected to.
    bool shouldConnect(const QUuid& identifier) override;

  private:
    // Changes saved to the tracked devices since the last merge, handed over from the
    // thread that saved them.
    struct PendingChanges {
        std::mutex mutex;
        std::vector<TrackedDeviceChange> changes;
        std::atomic<bool> any{false};
    };
    // The stored tracked devices in store order, as fetchAll would give them now. Read from
    // the store once, then kept up to date from the repository's change reports: a position
    // moves in place, a device created or deleted anywhere makes the next merge read again.
    const std::vector<DevicePtr>& storedDevices();

    std::unique_ptr<BluetoothManager> bluetoothManager_;
    std::shared_ptr<LocationManager> locationManager_;
    std::shared_ptr<Repository> repository_;
    std::shared_ptr<DeviceManagerDelegate> delegate_;

    // The verdict of each peripheral, by position in the scanner's list, kept until its name
    // or advertisement changes: judging costs a pass over the table, an advertisement does not.
    struct Judged {
        QUuid id;
        std::optional<QString> name;
        std::shared_ptr<const AdvertisementData> advertisement;
        std::shared_ptr<const DeviceVerdict> verdict;
    };
    const std::shared_ptr<const DeviceVerdict>& verdictAt(std::size_t index, const RadioPeripheral& peripheral);

    std::shared_ptr<const DeviceKindTable> deviceKinds_;
    std::vector<Judged> judged_;

    std::vector<DevicePtr> stored_;
    bool storedIsCurrent_ = false;
    std::shared_ptr<PendingChanges> pending_ = std::make_shared<PendingChanges>();
    bool observingStore_ = false;
    AnyCancellable storeChanges_;
};

} // namespace lumivex
