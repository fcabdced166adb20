#pragma once

#include "BluetoothManagerDelegate.h"
#include "Peripheral.h"

#include "Platform/Bluetooth/CentralManager.h"

#include <QHash>
#include <QUuid>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace lumivex {

// The one place that drives the Bluetooth LE radio: keeps every peripheral heard since the
// last restart of a scan (in order of first discovery, one entry per identifier, with its
// latest signal strength), turns radio states into two yes/no notifications, and tells its
// delegate whenever the list changes. After each discovery it asks the radio to connect only
// when the delegate says the peripheral is one of the user's own. Main thread only.
//
// Anyone can broadcast thousands of made-up addresses with a cheap board. So an
// advertisement costs the same however many peripherals were heard (the list is indexed by
// identifier), and the list holds at most maxPeripherals(): when a new peripheral would pass
// it, the tenth of the list heard least recently is let go in one pass (never one the
// delegate says to keep), so that letting go costs a constant share of each new arrival.
// Peripherals let go are counted (droppedCount()) until the next restart: the room is
// flooded.
class BluetoothManager final : public CentralManagerDelegate {
  public:
    using CentralFactory = std::function<std::unique_ptr<CentralManager>(CentralManagerDelegate&)>;

    // Far more than any room holds, few enough for every screen to list.
    static constexpr std::size_t defaultMaxPeripherals = 2000;

    // What the latest advertisement did to the list.
    struct Discovery {
        std::size_t index = 0; // the peripheral's entry
        bool isNew = false;    // it was appended
    };

    // Makes the radio at once (by default the one the app is configured for); its first
    // state report arrives on a later turn of the main loop.
    explicit BluetoothManager(const CentralFactory& makeCentral = {});
    ~BluetoothManager() override;

    // Empties the list, then scans for every peripheral. Nothing else is reset.
    void restartScan();
    // Stops scanning; the list is kept.
    void stopScan();

    const std::vector<Peripheral>& peripherals() const { return peripherals_; }
    // The entry of an identifier, if it is in the list.
    std::optional<std::size_t> indexOf(const QUuid& identifier) const;
    // Valid inside didUpdatePeripherals: the entry the advertisement changed or added.
    const Discovery& lastDiscovery() const { return lastDiscovery_; }
    // Changes whenever entries may have moved or gone (a restart, letting peripherals go):
    // a reader that follows the list entry by entry reads it whole again.
    std::uint64_t generation() const { return generation_; }
    // Changes with every restart of a scan (the list emptied); generation() also changes when
    // peripherals are let go, which keeps the order of the others.
    std::uint64_t restartCount() const { return restarts_; }

    std::size_t maxPeripherals() const { return maxPeripherals_; }
    // At least 10.
    void setMaxPeripherals(std::size_t count);
    // Peripherals let go since the last restart of a scan.
    std::size_t droppedCount() const { return dropped_; }

    CentralManager* centralManager() const { return centralManager_.get(); }

    // Not owned: the only delegate is the device manager, which owns this manager for the
    // life of the process, so holding it here as well would only make a cycle.
    void setDelegate(BluetoothManagerDelegate* delegate) { delegate_ = delegate; }
    BluetoothManagerDelegate* delegate() const { return delegate_; }

    void centralManagerDidUpdateState(CentralManager& central) override;
    void centralManagerDidDiscover(CentralManager& central, const RadioPeripheral& peripheral, int rssi) override;
    void centralManagerDidConnect(CentralManager& central, const RadioPeripheral& peripheral) override {}

  private:
    // Lets go of the peripherals heard least recently, down to nine tenths of the cap.
    void makeRoom();

    std::unique_ptr<CentralManager> centralManager_;
    std::vector<Peripheral> peripherals_;
    std::vector<std::uint64_t> lastHeard_; // per entry: the count of advertisements when last heard
    QHash<QUuid, std::size_t> index_;
    std::uint64_t heardCount_ = 0;
    std::uint64_t generation_ = 0;
    std::uint64_t restarts_ = 0;
    std::size_t maxPeripherals_ = defaultMaxPeripherals;
    std::size_t dropped_ = 0;
    Discovery lastDiscovery_;
    BluetoothManagerDelegate* delegate_ = nullptr;
};

} // namespace lumivex
