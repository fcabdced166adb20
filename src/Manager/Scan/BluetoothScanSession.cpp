#include "BluetoothScanSession.h"

#include "Manager/Bluetooth/DeviceManager.h"

namespace lumivex {

BluetoothScanSession::BluetoothScanSession(DeviceManager& deviceManager, CoreDataManager& store,
                                           std::function<QString()> unknownName, QDateTime dataScanning)
    : deviceManager_(deviceManager), history_(store, std::move(dataScanning), std::move(unknownName)) {
    lists_ = deviceManager_.allDevices.sink(
        [this](const std::vector<DeviceTrackedModel>& devices) { history_.record(devices); });
}

BluetoothScanSession::~BluetoothScanSession() {
    lists_.cancel();
}

void BluetoothScanSession::start() {
    deviceManager_.bluetoothManager().restartScan();
}

void BluetoothScanSession::finish() {
    if (finished_) return;
    deviceManager_.bluetoothManager().stopScan();
    finished_ = true;
    if (onFinished) onFinished();
}

} // namespace lumivex
