#pragma once

#include "BluetoothHistoryRecorder.h"

#include "Manager/CoreData/ScanPlaceRecorder.h"
#include "Manager/Report/EvidenceReport.h"
#include "Platform/Core/Cancellable.h"
#include "Platform/Core/Result.h"

#include <QDateTime>

#include <functional>

namespace lumivex {

class CoreDataManager;
class DeviceManager;

// One Bluetooth scan, below the screen that shows it: restarts the radio's scan each time the
// screen appears, stops it when the scan's time is up, and writes every merged device list
// the device manager publishes while the session lives to the history, under the scan's date
// (through BluetoothHistoryRecorder). The lists keep coming after the end, while the device
// finder scans on top of the screen; they are written under the same date.
//
// The screen takes its rows and the radio's state from its own device adapter; the session
// subscribes first, so a list is in the history before the screen shows it. Main thread only.
class BluetoothScanSession {
  public:
    // `unknownName` is what an unnamed device that is not the user's is stored as; `position`
    // gives the machine's last known position, kept with the scan for its report.
    BluetoothScanSession(DeviceManager& deviceManager, CoreDataManager& store, std::function<QString()> unknownName,
                         QDateTime dataScanning = QDateTime::currentDateTime(),
                         const ScanPlaceRecorder::PositionSource& position = {});
    ~BluetoothScanSession();
    BluetoothScanSession(const BluetoothScanSession&) = delete;
    BluetoothScanSession& operator=(const BluetoothScanSession&) = delete;

    // Empties the radio's list and scans for every device, whether or not the scan has ended.
    void start();
    // The scan's time is up: the radio stops scanning and the finished event is told, once.
    void finish();
    bool isFinished() const { return finished_; }

    // The scan's date, shared by every history record it writes.
    const QDateTime& dataScanning() const { return history_.scanDate(); }
    DeviceManager& deviceManager() const { return deviceManager_; }

    // Reads this scan's evidence report back from the store: what the scan kept, and nothing
    // more. The function runs on any thread but the main one; it outlives the session.
    std::function<Result<EvidenceReport>()> reportReader() const;

    // Told once, when finish() has stopped the radio.
    std::function<void()> onFinished;

    // Whether the history is being kept (the store's history status: a failed save, a full
    // disk), and every later change of it. The scan goes on either way.
    const Status& historyStatus() const { return historyStatus_; }
    std::function<void(const Status&)> onHistoryStatusChanged;

  private:
    DeviceManager& deviceManager_;
    CoreDataManager& store_;
    BluetoothHistoryRecorder history_;
    AnyCancellable lists_;
    AnyCancellable historyWatch_;
    Status historyStatus_;
    bool finished_ = false;
};

} // namespace lumivex
