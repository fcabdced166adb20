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
        auto written = store_.saveBLERecord(scanDate_, device.id, name, isTracking, rssi, kind);
        // A record the store holds goes out with a later save if this one failed; one it could
        // not take (the store could not be opened) is written again at the next list.
        if (written.kept) {
            written_.insert(device.id, {std::move(written.record), name, isTracking, rssi, kind});
            place_.scanStored();
        }
        return;
    }
    if (it->name != name || it->isTracking != isTracking) {
        it->name = name;
        it->isTracking = isTracking;
        (void)store_.updateBLERecord(it->record, name, isTracking);
    }
    // The strongest signal says how close the device came; a verdict only changes with the
    // advertisement, so both change seldom.
    const bool stronger = rssi && (!it->strongest || *rssi > *it->strongest);
    const bool newKind = kind && kind != it->kind;
    if (stronger || newKind) {
        if (stronger) it->strongest = rssi;
        if (newKind) it->kind = kind;
        (void)store_.updateBLEReading(it->record, it->strongest, it->kind);
    }
}

QString BluetoothHistoryRecorder::unknown() const {
    return unknownName_ ? unknownName_() : QString();
}

void BluetoothHistoryRecorder::writeOther(const Device& device, const QString& unknown) {
    if (written_.size() >= maxRecords && !written_.contains(device.id)) return;
    const SaveBLEScan scan{scanDate_, device.id, device.name.value_or(unknown), false};
    write(device, scan.nameScannerBLE, scan.isTrackedBLE);
}

void BluetoothHistoryRecorder::writeEmptyList(const QString& unknown) {
    // A scan that heard nothing at all still leaves one record, which stands for it in the
    // history. A list of the user's own devices has its records already: no nameless one.
    if (wroteEmptyList_ || !written_.isEmpty()) return;
    const QDateTime now = QDateTime::currentDateTime();
    wroteEmptyList_ = store_.saveBLERecord(now, std::nullopt, unknown, false).kept;
    // That record stands for the scan on its own date, and so does the place.
    if (wroteEmptyList_) place_.scanStored(now);
}

void BluetoothHistoryRecorder::record(const std::vector<DeviceTrackedModel>& devices) {
    CoreDataManager::SaveBatch batch(store_);
    for (const auto& model : devices)
        if (model.isTracked) write(*model.device, model.device->name, true);
    const QString unknown = this->unknown();
    bool anyOther = false;
    for (const auto& model : devices) {
        if (model.isTracked) continue;
        anyOther = true;
        writeOther(*model.device, unknown);
    }
    if (!anyOther) writeEmptyList(unknown);
}

void BluetoothHistoryRecorder::record(const DeviceListUpdate& update) {
    if (!update.list) return;
    const DeviceList& list = *update.list;
    if (update.kind == DeviceListUpdate::Kind::rebuilt || update.index >= list.size()) {
        record(list.toVector());
        return;
    }
    const DeviceTrackedModel& model = list[update.index];
    if (model.isTracked) {
        write(*model.device, model.device->name, true);
        if (list.untrackedCount() == 0) writeEmptyList(unknown());
    } else {
        writeOther(*model.device, unknown());
    }
}

} // namespace lumivex
