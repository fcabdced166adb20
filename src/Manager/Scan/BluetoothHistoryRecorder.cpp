#include "BluetoothHistoryRecorder.h"

#include "Manager/Bluetooth/DistanceEstimate.h"
#include "Manager/CoreData/CoreDataManager.h"
#include "Manager/CoreData/SaveBLEScan.h"

namespace lumivex {

BluetoothHistoryRecorder::BluetoothHistoryRecorder(CoreDataManager& store, QDateTime scanDate,
                                                   std::function<QString()> unknownName,
                                                   const ScanPlaceRecorder::PositionSource& position)
    : store_(store), scanDate_(std::move(scanDate)), unknownName_(std::move(unknownName)),
      place_(store, ScanKind::ble, scanDate_, position) {}

void BluetoothHistoryRecorder::write(const Device& device, const std::optional<QString>& name, bool isTracking) {
    const std::optional<int> rssi =
        device.rssi && isKnownSignalStrength(*device.rssi) ? device.rssi : std::optional<int>();
    const std::optional<QString> kind = device.verdict ? std::optional(device.verdict->storedText()) : std::nullopt;
    const auto it = written_.find(device.id);
    if (it == written_.end()) {
        written_.insert(device.id, {store_.saveBLERecord(scanDate_, device.id, name, isTracking, rssi, kind), name,
                                    isTracking, rssi, kind});
        place_.scanStored();
        return;
    }
    if (it->name != name || it->isTracking != isTracking) {
        it->name = name;
        it->isTracking = isTracking;
        store_.updateBLERecord(it->record, name, isTracking);
    }
    // The strongest signal says how close the device came; a verdict only changes with the
    // advertisement, so both change seldom.
    const bool stronger = rssi && (!it->strongest || *rssi > *it->strongest);
    const bool newKind = kind && kind != it->kind;
    if (stronger || newKind) {
        if (stronger) it->strongest = rssi;
        if (newKind) it->kind = kind;
        store_.updateBLEReading(it->record, it->strongest, it->kind);
    }
}

void BluetoothHistoryRecorder::record(const std::vector<DeviceTrackedModel>& devices) {
    for (const auto& model : devices)
        if (model.isTracked) write(*model.device, model.device->name, true);
    const QString unknown = unknownName_ ? unknownName_() : QString();
    bool anyOther = false;
    for (const auto& model : devices) {
        if (model.isTracked) continue;
        anyOther = true;
        const SaveBLEScan scan{scanDate_, model.device->id, model.device->name.value_or(unknown), false};
        write(*model.device, scan.nameScannerBLE, scan.isTrackedBLE);
    }
    // A scan that heard nothing at all still leaves one record, which stands for it in the
    // history. A list of the user's own devices has its records already: no nameless one.
    if (!anyOther && written_.isEmpty() && !wroteEmptyList_) {
        wroteEmptyList_ = true;
        const QDateTime now = QDateTime::currentDateTime();
        store_.saveBLERecord(now, std::nullopt, unknown, false);
        // That record stands for the scan on its own date, and so does the place.
        place_.scanStored(now);
    }
}

} // namespace lumivex
