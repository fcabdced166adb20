#pragma once

#include "DeviceScannerBLEViewModelDelegate.h"

#include "Manager/Bluetooth/DeviceManager.h"
#include "Platform/Core/Cancellable.h"
#include "Platform/Core/Scheduler.h"

#include <memory>

namespace lumivex {

// The adapter between the device manager and a screen that shows devices (the Bluetooth
// scan screen, the map): the merged list reaches the screen as rows, and the radio-state
// notifications reach it while this adapter is the newest one made.
//
// The manager publishes a change per advertisement, and a busy room (or someone flooding
// it) sends thousands a second, while making rows, splitting them and drawing them costs a
// pass over the whole list. So the screen gets the list at most once per listSeconds: the
// first change after a quiet spell at once, later ones together at the end of the spell,
// always as the list then stands. Nothing is lost: every device listed in between is in the
// list that goes out.
//
// The screen owns its adapter and is its delegate; the adapter never outlives the screen, so
// the delegate is a plain pointer. The device manager keeps only a small forwarder that
// stops passing anything on once the adapter is gone.
class DeviceScannerViewModel {
  public:
    // `scheduler` times the deliveries (at most one list per listSeconds).
    DeviceScannerViewModel(DeviceManager& deviceManager, Scheduler& scheduler);
    ~DeviceScannerViewModel();
    DeviceScannerViewModel(const DeviceScannerViewModel&) = delete;
    DeviceScannerViewModel& operator=(const DeviceScannerViewModel&) = delete;

    DeviceScannerBLEViewModelDelegate* delegate = nullptr;
    DeviceManager& deviceManager;
    CancelBag bag;

    // At most one list per frame of a display.
    static constexpr double listSeconds = 1.0 / 60;

    // Rows for one merged list, in its order, stamped with the moment it arrived.
    static std::vector<DeviceBLEScannerCellViewModel> rows(const DeviceList& devices);

  private:
    class RadioStateForwarder;
    void listChanged(const DeviceList& list);
    void deliver();

    std::shared_ptr<RadioStateForwarder> forwarder_;
    Scheduler& scheduler_;
    const DeviceList* latest_ = nullptr;
    double lastDelivery_ = -1;
    TimerHandle pending_;
};

} // namespace lumivex
