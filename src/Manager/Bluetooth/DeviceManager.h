#pragma once

#include "BluetoothManager.h"
#include "BluetoothManagerDelegate.h"
#include "DeviceManagerDelegate.h"
#include "LocationManager.h"

#include "Manager/Devices/Device.h"
#include "Manager/Devices/Repository.h"

#include "Platform/Core/Subject.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace lumivex {

// The hub of the Bluetooth chain: owns the scanner, merges every new reading
// with the stored tracked devices, stamps heard tracked devices with the phone's last known
// position, and publishes the merged list. Main thread only.
class DeviceManager final : public BluetoothManagerDelegate {
  public:
    // The composition root's instance, made on first access with the app's radio, location
    // manager and tracked-device store.
    static DeviceManager& shared();

    // Making it makes the radio, so scanning begins as soon as the radio reports powered on.
    DeviceManager(const BluetoothManager::CentralFactory& radio, std::shared_ptr<LocationManager> locationManager,
                  std::shared_ptr<Repository> repository);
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

  private:
    std::unique_ptr<BluetoothManager> bluetoothManager_;
    std::shared_ptr<LocationManager> locationManager_;
    std::shared_ptr<Repository> repository_;
    std::shared_ptr<DeviceManagerDelegate> delegate_;
};

} // namespace lumivex
