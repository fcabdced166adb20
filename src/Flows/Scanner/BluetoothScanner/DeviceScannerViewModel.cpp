#include "DeviceScannerViewModel.h"

namespace lumivex {

// What the device manager holds as its delegate: it passes the radio state on to the
// adapter while there is one.
class DeviceScannerViewModel::RadioStateForwarder final : public DeviceManagerDelegate {
  public:
    explicit RadioStateForwarder(DeviceScannerViewModel* owner) : owner(owner) {}
    void didChangeAuthorization(bool isAuthorized) override {
        if (owner && owner->delegate) owner->delegate->didChangeAuthorization(isAuthorized);
    }
    void didChangePowerState(bool isOn) override {
        if (owner && owner->delegate) owner->delegate->didChangePowerState(isOn);
    }
    DeviceScannerViewModel* owner;
};

DeviceScannerViewModel::DeviceScannerViewModel(DeviceManager& deviceManager)
    : deviceManager(deviceManager), forwarder_(std::make_shared<RadioStateForwarder>(this)) {
    bag.insert(deviceManager.allDevices.sink([this](const std::vector<DeviceTrackedModel>& devices) {
        if (delegate) delegate->didUpdateDevices(rows(devices));
    }));
    deviceManager.setDelegate(forwarder_);
}

DeviceScannerViewModel::~DeviceScannerViewModel() {
    forwarder_->owner = nullptr;
    bag.cancelAll();
}

std::vector<DeviceBLEScannerCellViewModel>
DeviceScannerViewModel::rows(const std::vector<DeviceTrackedModel>& devices) {
    const QDateTime now = QDateTime::currentDateTime();
    std::vector<DeviceBLEScannerCellViewModel> result;
    result.reserve(devices.size());
    for (const auto& model : devices)
        result.push_back({now, model.device, model.isTracked});
    return result;
}

} // namespace lumivex
