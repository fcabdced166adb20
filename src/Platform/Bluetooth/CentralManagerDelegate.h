#pragma once

#include "RadioPeripheral.h"

namespace lumivex {

class CentralManager;

// Receives the central manager's callbacks, always on the main thread and never from
// inside the central manager's constructor.
class CentralManagerDelegate {
  public:
    virtual ~CentralManagerDelegate() = default;
    virtual void centralManagerDidUpdateState(CentralManager& central) = 0;
    // One advertisement of `peripheral`, heard at `rssi` dBm (127: not available).
    virtual void centralManagerDidDiscover(CentralManager& central, const RadioPeripheral& peripheral, int rssi) = 0;
    virtual void centralManagerDidConnect(CentralManager& central, const RadioPeripheral& peripheral) {}
};

} // namespace lumivex
