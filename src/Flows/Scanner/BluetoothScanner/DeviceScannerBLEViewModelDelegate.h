#pragma once

#include "DeviceBLEScannerCellViewModel.h"

#include <vector>

namespace lumivex {

// What a screen served by DeviceScannerViewModel receives, on the main thread.
class DeviceScannerBLEViewModelDelegate {
  public:
    virtual ~DeviceScannerBLEViewModelDelegate() = default;
    virtual void didUpdateDevices(const std::vector<DeviceBLEScannerCellViewModel>& devices) = 0;
    virtual void didChangePowerState(bool isOn) = 0;
    virtual void didChangeAuthorization(bool isAuthorized) = 0;
};

} // namespace lumivex
