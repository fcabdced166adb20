#pragma once

#include "DeviceScannerBLEViewModelDelegate.h"

#include "Manager/Bluetooth/DeviceManager.h"
#include "Platform/Core/Cancellable.h"

#include <memory>

namespace lumivex {

// The adapter between the device manager and a screen that shows devices (the Bluetooth
// scan screen, the map): every merged list the manager publishes reaches the screen as rows,
// and the radio-state notifications reach it while this adapter is the newest one made.
//
// The screen owns its adapter and is its delegate; the adapter never outlives the screen, so
// the delegate is a plain pointer. The device manager keeps only a small forwarder that
// stops passing anything on once the adapter is gone.
class DeviceScannerViewModel {
  public:
    explicit DeviceScannerViewModel(DeviceManager& deviceManager);
    ~DeviceScannerViewModel();
    DeviceScannerViewModel(const DeviceScannerViewModel&) = delete;
    DeviceScannerViewModel& operator=(const DeviceScannerViewModel&) = delete;

    DeviceScannerBLEViewModelDelegate* delegate = nullptr;
    DeviceManager& deviceManager;
    CancelBag bag;

    // Rows for one merged list, in its order, stamped with the moment it arrived.
    static std::vector<DeviceBLEScannerCellViewModel> rows(const std::vector<DeviceTrackedModel>& devices);

  private:
    class RadioStateForwarder;
    std::shared_ptr<RadioStateForwarder> forwarder_;
};

} // namespace lumivex
