#include "BluetoothHistoryRecorder.h"

#include "Manager/CoreData/CoreDataManager.h"
#include "Manager/CoreData/SaveBLEScan.h"

namespace lumivex {

BluetoothHistoryRecorder::BluetoothHistoryRecorder(CoreDataManager& store, QDateTime scanDate,
                                                   std::function<QString()> unknownName)
    : store_(store), scanDate_(std::move(scanDate)), unknownName_(std::move(unknownName)) {}

void BluetoothHistoryRecorder::write(const QUuid& id, const std::optional<QString>& name, bool isTracking) {
    const auto it = written_.find(id);
    if (it == written_.end()) {
        auto written = store_.saveBLERecord(scanDate_, id, name, isTracking);
        // A record the store holds goes out with a later save if this one failed; one it could
        // not take (the store could not be opened) is written again at the next list.
        if (written.kept) written_.insert(id, {std::move(written.record), name, isTracking});
        return;
    }
    if (it->name == name && it->isTracking == isTracking) return;
    it->name = name;
    it->isTracking = isTracking;
    (void)store_.updateBLERecord(it->record, name, isTracking);
}

void BluetoothHistoryRecorder::record(const std::vector<DeviceTrackedModel>& devices) {
    CoreDataManager::SaveBatch batch(store_);
    for (const auto& model : devices)
        if (model.isTracked) write(model.device->id, model.device->name, true);
    const QString unknown = unknownName_ ? unknownName_() : QString();
    bool anyOther = false;
    for (const auto& model : devices) {
        if (model.isTracked) continue;
        anyOther = true;
        if (written_.size() >= maxRecords && !written_.contains(model.device->id)) continue;
        const SaveBLEScan scan{scanDate_, model.device->id, model.device->name.value_or(unknown), false};
        write(*scan.idScannerBLE, scan.nameScannerBLE, scan.isTrackedBLE);
    }
    if (!anyOther && !wroteEmptyList_) {
        wroteEmptyList_ = store_.saveBLERecord(QDateTime::currentDateTime(), std::nullopt, unknown, false).kept;
    }
}

} // namespace lumivex
