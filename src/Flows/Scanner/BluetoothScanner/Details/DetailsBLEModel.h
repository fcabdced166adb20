#pragma once

#include "Manager/Devices/Device.h"

namespace lumivex {

// What the scan list hands to the device finder: the device of the tapped row and whether it
// was one of the user's own then (read once, for the favourite button).
class DetailsBLEModel {
  public:
    DetailsBLEModel(DevicePtr device, bool isTracking) : device(std::move(device)), isTracking(isTracking) {}
    const DevicePtr device;
    bool isTracking = false;
};

} // namespace lumivex
