#include "BluetoothScanSession.h"

#include "Manager/Bluetooth/DeviceManager.h"
#include "Manager/CoreData/CoreDataManager.h"
#include "Manager/Report/ReportReader.h"

namespace lumivex {

BluetoothScanSession::BluetoothScanSession(DeviceManager& deviceManager, CoreDataManager& store,
                                           std::function<QString()> unknownName, QDateTime dataScanning,
                                           const ScanPlaceRecorder::PositionSource& position)
    : deviceManager_(deviceManager), store_(store),
      history_(store, std::move(dataScanning), std::move(unknownName), position) {
    lists_ = deviceManager_.allDevices.sink([this](const DeviceListUpdate& update) { history_.record(update); });
    historyWatch_ = store_.historyStatus().sink([this](const Status& status) {
        historyStatus_ = status;
        if (onHistoryStatusChanged) onHistoryStatusChanged(status);
    });
}

BluetoothScanSession::~BluetoothScanSession() {
    lists_.cancel();
    historyWatch_.cancel();
}

void BluetoothScanSession::start() {
    deviceManager_.bluetoothManager().restartScan();
}

std::function<Result<EvidenceReport>()> BluetoothScanSession::reportReader() const {
    return [store = &store_, from = dataScanning()]() -> Result<EvidenceReport> {
        EvidenceReport report{QDateTime::currentDateTimeUtc(), QStringLiteral(LUMIVEX_VERSION), {}};
        auto reader = ReportReader::of(*store);
        if (!reader) return reader.error();
        // A scan that heard no one else keeps that under a date of its own, a little later.
        auto scans = reader->between(ScanKind::ble, from, QDateTime::currentDateTime().addSecs(1));
        if (!scans) return scans.error();
        report.scans = std::move(*scans);
        return report;
    };
}

void BluetoothScanSession::finish() {
    if (finished_) return;
    deviceManager_.bluetoothManager().stopScan();
    finished_ = true;
    if (onFinished) onFinished();
}

} // namespace lumivex
