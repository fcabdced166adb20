#include "BluetoothManager.h"

namespace lumivex {

BluetoothManager::BluetoothManager(const CentralFactory& makeCentral) {
    centralManager_ = makeCentral ? makeCentral(*this) : CentralManager::create(*this);
}

BluetoothManager::~BluetoothManager() = default;

void BluetoothManager::restartScan() {
    peripherals_.clear();
    if (centralManager_) centralManager_->scanForPeripherals();
}

void BluetoothManager::stopScan() {
    if (centralManager_) centralManager_->stopScan();
}

void BluetoothManager::centralManagerDidUpdateState(CentralManager& central) {
    bool authorized = false;
    bool on = false;
    switch (central.state()) {
    case CentralManagerState::poweredOn:
        authorized = true;
        on = true;
        break;
    case CentralManagerState::poweredOff:
        authorized = true;
        on = false;
        break;
    case CentralManagerState::unauthorized:
        authorized = false;
        on = true;
        break;
    default:
        return; // unknown, resetting, unsupported: nothing to tell
    }
    if (delegate_) {
        delegate_->didChangeAuthorization(authorized);
        delegate_->didChangePowerState(on);
    }
    // Scanning starts (and resumes after the radio comes back) by itself; the list is kept.
    if (central.state() == CentralManagerState::poweredOn) central.scanForPeripherals();
}

void BluetoothManager::centralManagerDidDiscover(CentralManager& central, const RadioPeripheral& peripheral, int rssi) {
    auto it = peripherals_.begin();
    for (; it != peripherals_.end(); ++it) {
        if (it->peripheral.identifier == peripheral.identifier) break;
    }
    // Stored as reported: 127 ("not available") included, no smoothing.
    if (it != peripherals_.end())
        *it = Peripheral{peripheral, rssi};
    else
        peripherals_.push_back(Peripheral{peripheral, rssi});
    if (delegate_) delegate_->didUpdatePeripherals();
    if (delegate_ && delegate_->shouldConnect(peripheral.identifier)) central.connect(peripheral);
}

} // namespace lumivex
