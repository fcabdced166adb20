#pragma once

#include "BluetoothManagerDelegate.h"
#include "Peripheral.h"

#include "Platform/Bluetooth/CentralManager.h"

#include <functional>
#include <memory>
#include <vector>

namespace lumivex {

// The one place that drives the Bluetooth LE radio: keeps every peripheral heard since the
// last restart of a scan (in order of first discovery, one entry per identifier, with its
// latest signal strength), turns radio states into two yes/no notifications, and tells its
// delegate whenever the list changes. After each discovery it asks the radio to connect only
// when the delegate says the peripheral is one of the user's own. Main thread only.
class BluetoothManager final : public CentralManagerDelegate {
  public:
    using CentralFactory = std::function<std::unique_ptr<CentralManager>(CentralManagerDelegate&)>;

    // Makes the radio at once (by default the one the app is configured for); its first
    // state report arrives on a later turn of the main loop.
    explicit BluetoothManager(const CentralFactory& makeCentral = {});
    ~BluetoothManager() override;

    // Empties the list, then scans for every peripheral. Nothing else is reset.
    void restartScan();
    // Stops scanning; the list is kept.
    void stopScan();

    const std::vector<Peripheral>& peripherals() const { return peripherals_; }
    CentralManager* centralManager() const { return centralManager_.get(); }

    // Not owned: the only delegate is the device manager, which owns this manager for the
    // life of the process, so holding it here as well would only make a cycle.
    void setDelegate(BluetoothManagerDelegate* delegate) { delegate_ = delegate; }
    BluetoothManagerDelegate* delegate() const { return delegate_; }

    void centralManagerDidUpdateState(CentralManager& central) override;
    void centralManagerDidDiscover(CentralManager& central, const RadioPeripheral& peripheral, int rssi) override;
    void centralManagerDidConnect(CentralManager& central, const RadioPeripheral& peripheral) override {}

  private:
    std::unique_ptr<CentralManager> centralManager_;
    std::vector<Peripheral> peripherals_;
    BluetoothManagerDelegate* delegate_ = nullptr;
};

} // namespace lumivex
