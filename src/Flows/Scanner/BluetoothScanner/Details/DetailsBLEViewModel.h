#pragma once

#include "DetailsBLEViewModelDelegate.h"

#include "Platform/Core/Cancellable.h"
#include "Platform/Core/Result.h"

#include <QUuid>

#include <optional>

namespace lumivex {

class DeviceManager;

// The device finder's view model: follows one device through every list the device manager
// publishes, and stores or removes it as one of the user's own. It does not take the radio's
// state notifications: those stay with the scan screen's adapter. Main thread only.
class DetailsBLEViewModel {
  public:
    explicit DetailsBLEViewModel(DeviceManager& deviceManager);
    ~DetailsBLEViewModel();
    DetailsBLEViewModel(const DetailsBLEViewModel&) = delete;
    DetailsBLEViewModel& operator=(const DetailsBLEViewModel&) = delete;

    std::optional<QUuid> id; // the device followed; none until the finder sets it
    // The finder, which owns this view model, so a plain pointer.
    DetailsBLEViewModelDelegate* delegate = nullptr;
    DeviceManager& deviceManager;
    CancelBag bag;

    void restartScan();
    void stopScan();
    // Removes the device from the user's own when the store has it, otherwise stores it
    // (without a position it is stored at 0, 0 until it is next heard). The store decides,
    // not the button.
    // Whether the change reached the store (it may not: a full disk).
    Status toggleTracked(const Device& device);
};

} // namespace lumivex
