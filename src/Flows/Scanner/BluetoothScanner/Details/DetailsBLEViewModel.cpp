#include "DetailsBLEViewModel.h"

#include "Manager/Bluetooth/DeviceManager.h"

namespace lumivex {

DetailsBLEViewModel::DetailsBLEViewModel(DeviceManager& deviceManager) : deviceManager(deviceManager) {
    bag.insert(deviceManager.allDevices.sink([this](const std::vector<DeviceTrackedModel>& devices) {
        if (!id || !delegate) return;
        for (const auto& model : devices) {
            if (model.device->id == *id) {
                delegate->didUpdateDevice(*model.device);
                return;
            }
        }
    }));
}

DetailsBLEViewModel::~DetailsBLEViewModel() {
    bag.cancelAll();
}

void DetailsBLEViewModel::restartScan() {
    deviceManager.bluetoothManager().restartScan();
}

void DetailsBLEViewModel::stopScan() {
    deviceManager.bluetoothManager().stopScan();
}

void DetailsBLEViewModel::toggleTracked(const Device& device) {
    Repository& repository = deviceManager.repository();
    for (const auto& stored : repository.fetchAll()) {
        if (stored->id == device.id) {
            static_cast<void>(repository.deleteDevice(device)); // a failure has its console line
            return;
        }
    }
    static_cast<void>(repository.create(device));
}

} // namespace lumivex
