#include "DeviceScannerViewModel.h"

#include "Platform/Core/Scheduler.h"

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

DeviceScannerViewModel::DeviceScannerViewModel(DeviceManager& deviceManager, Scheduler& scheduler)
    : deviceManager(deviceManager), forwarder_(std::make_shared<RadioStateForwarder>(this)), scheduler_(scheduler) {
    bag.insert(deviceManager.allDevices.sink([this](const DeviceListUpdate& update) { listChanged(*update.list); }));
    deviceManager.setDelegate(forwarder_);
}

DeviceScannerViewModel::~DeviceScannerViewModel() {
    forwarder_->owner = nullptr;
    pending_.cancel();
    bag.cancelAll();
}

void DeviceScannerViewModel::listChanged(const DeviceList& list) {
    latest_ = &list;
    if (pending_) return; // goes out with the one already due
    const double now = scheduler_.now();
    if (lastDelivery_ < 0 || now - lastDelivery_ >= listSeconds) {
        deliver();
        return;
    }
    pending_ = scheduler_.after(lastDelivery_ + listSeconds - now, [this] {
        pending_ = {};
        deliver();
    });
}

void DeviceScannerViewModel::deliver() {
    lastDelivery_ = scheduler_.now();
    if (delegate && latest_) delegate->didUpdateDevices(rows(*latest_));
}

std::vector<DeviceBLEScannerCellViewModel> DeviceScannerViewModel::rows(const DeviceList& devices) {
    const QDateTime now = QDateTime::currentDateTime();
    std::vector<DeviceBLEScannerCellViewModel> result;
    result.reserve(devices.size());
    devices.forEach([&](const DeviceTrackedModel& model) { result.push_back({now, model.device, model.isTracked}); });
    return result;
}

} // namespace lumivex
