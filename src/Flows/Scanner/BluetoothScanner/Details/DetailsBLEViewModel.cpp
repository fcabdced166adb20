#include "DetailsBLEViewModel.h"

#include "Manager/Bluetooth/DeviceManager.h"

namespace lumivex {

DetailsBLEViewModel::DetailsBLEViewModel(DeviceManager& deviceManager) : deviceManager(deviceManager) {
    bag.insert(deviceManager.allDevices.sink([this](const DeviceListUpdate& update) {
        if (!id || !delegate) return;
        // Looked up, not searched: the finder follows one device in a list of any length.
        if (const DeviceTrackedModel* model = update.list->find(*id)) delegate->didUpdateDevice(*model->device);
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

Status DetailsBLEViewModel::toggleTracked(const Device& device) {
    Repository& repository = deviceManager.repository();
    auto stored = repository.fetchAllIfReadable();
    if (!stored) return stored.error();
    for (const auto& s : *stored)
        if (s->id == device.id) return repository.deleteDevice(device);
    return repository.create(device);
}

} // namespace lumivex
