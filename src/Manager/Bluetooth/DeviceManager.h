#pragma once

#include "BluetoothManager.h"
#include "BluetoothManagerDelegate.h"
#include "DeviceKindTable.h"
#include "DeviceList.h"
#include "DeviceManagerDelegate.h"
#include "LocationManager.h"

#include "Manager/Devices/Device.h"
#include "Manager/Devices/Repository.h"

#include "Platform/Core/Subject.h"

#include <QHash>
#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace lumivex {

// The hub of the Bluetooth chain: owns the scanner, merges every new reading
// with the stored tracked devices, stamps heard tracked devices with the phone's last known
// position, and publishes the merged list. Main thread only.
//
// An advertisement costs the same with ten devices around or ten thousand: the merged list
// (DeviceList) is kept and changed in place, one entry per advertisement, and what is
// published is that change, not a copy of the list. The heard device gets a new Device
// object, stamped with the phone's position when it is one of the user's own; the others keep
// theirs. An advertisement costs no store round trip either: the tracked devices are kept in
// memory and follow the repository's change reports, so the store is read again only after a
// device was created or deleted (or a read failed, then no sooner than a second later), and
// written only when a position moves.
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

    // Every change of the merged list, untracked devices (in order of discovery) then tracked
    // devices (in store order), delivered synchronously on the main thread, once per
    // advertisement. Keeps no current value: a subscriber sees what changes after it came.
    PassthroughSubject<DeviceListUpdate> allDevices;
    // The merged list as last published (empty before the first advertisement).
    const DeviceList& devices() const { return list_; }

    // The name given to a peripheral that advertises none (the catalogue's
    // "scanner.unknown"); "UNKNOWN" until set. Set it once at start-up.
    static void setUnknownNameText(std::function<QString()> text);
    static QString unknownNameText();

    void didChangeAuthorization(bool isAuthorized) override;
    void didChangePowerState(bool isOn) override;
    void didUpdatePeripherals() override;
    // Yes for a tracked device: the user's own devices are the only ones connected to.
    bool shouldConnect(const QUuid& identifier) override;
    // Yes for a tracked device: a full list never lets the user's own go.
    bool shouldKeep(const QUuid& identifier) override;

    // How long a failed read of the tracked devices is not tried again.
    static constexpr double storeRetrySeconds = 1.0;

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
    // Notes in rebuildNeeded_ when the list must be made whole again (read again, or a
    // position moved).
    const std::vector<DevicePtr>& storedDevices();

    // The device a peripheral makes, judged and, when it is one of the user's own, stamped.
    DevicePtr heardDevice(const Peripheral& peripheral, const QString& unknown, const DevicePtr& stored);
    const std::shared_ptr<const DeviceVerdict>& verdictFor(const RadioPeripheral& peripheral);
    // The whole list again from the scanner's list and the stored devices.
    void rebuild();
    // The entries of peripherals the scanner let go removed, the others kept as they are.
    void compact();
    // The stored device of an id, or null.
    const DevicePtr& storedDevice(const QUuid& id) const;

    std::unique_ptr<BluetoothManager> bluetoothManager_;
    std::shared_ptr<LocationManager> locationManager_;
    std::shared_ptr<Repository> repository_;
    std::shared_ptr<DeviceManagerDelegate> delegate_;

    // The verdict of each peripheral heard, kept until its name or advertisement changes:
    // judging costs a pass over the table, an advertisement does not.
    struct Judged {
        std::optional<QString> name;
        std::shared_ptr<const AdvertisementData> advertisement;
        std::shared_ptr<const DeviceVerdict> verdict;
    };

    std::shared_ptr<const DeviceKindTable> deviceKinds_;
    QHash<QUuid, Judged> judged_;

    DeviceList list_;
    std::uint64_t listGeneration_ = ~std::uint64_t(0); // the scanner's generation list_ follows
    std::uint64_t listRestarts_ = ~std::uint64_t(0);   // ... and its restart count

    std::vector<DevicePtr> stored_;
    QHash<QUuid, std::size_t> storedIndex_; // the first stored device of each id
    bool storedIsCurrent_ = false;
    bool rebuildNeeded_ = false;
    std::optional<double> readFailedAt_;
    std::shared_ptr<PendingChanges> pending_ = std::make_shared<PendingChanges>();
    bool observingStore_ = false;
    AnyCancellable storeChanges_;
};

} // namespace lumivex
