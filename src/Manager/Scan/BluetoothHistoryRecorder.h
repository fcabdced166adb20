#pragma once

#include "Manager/Bluetooth/DeviceList.h"
#include "Manager/CoreData/BLEDevice.h"
#include "Manager/CoreData/ScanPlaceRecorder.h"
#include "Manager/Devices/Device.h"

#include <QDateTime>
#include <QHash>
#include <QUuid>

#include <functional>
#include <optional>
#include <vector>

namespace lumivex {

class CoreDataManager;

// Writes what one Bluetooth scan hears to the history, under the scan's date. A device list
// arrives with every advertisement, so each device is written once, when it is first listed,
// and its record is updated only when a later list shows it with another name or tracked
// mark (a device marked as the user's own in the finder), a stronger signal than any before
// (the closest it came) or another verdict on what it is. A busy room therefore leaves one
// record per device and a few updates, not one per advertisement. The records of one list are
// saved in one transaction, and a scan writes at most maxRecords devices that are not the
// user's own: a room flooded with made-up addresses does not flood the history (nor the disk)
// as well. The scan's place goes to the store with its first record. Main thread.
class BluetoothHistoryRecorder {
  public:
    static constexpr int maxRecords = 10000;

    // `unknownName` is what an unnamed device of the "other" kind is stored as.
    // `position` gives the machine's last known position, if any.
    BluetoothHistoryRecorder(CoreDataManager& store, QDateTime scanDate, std::function<QString()> unknownName,
                             const ScanPlaceRecorder::PositionSource& position = {});

    // One merged list. The user's own devices are written first, with their names as they
    // are (possibly none); then every other device, with its name or the unknown text. A
    // list without any other device writes, once per scan, a record without identifier dated
    // now, as the history has always shown such a scan.
    void record(const std::vector<DeviceTrackedModel>& devices);
    // One change of the merged list, as the device manager publishes it with every
    // advertisement: the device heard is written alone, so an advertisement costs the same in
    // a room of ten devices or of thousands; a list made anew is written whole.
    void record(const DeviceListUpdate& update);

    const QDateTime& scanDate() const { return scanDate_; }

  private:
    struct Written {
        BLEDevice record;
        std::optional<QString> name;
        bool isTracking = false;
        std::optional<int> strongest;
        std::optional<QString> kind;
    };
    void write(const Device& device, const std::optional<QString>& name, bool isTracking);
    // What an unnamed device that is not the user's own is stored as.
    QString unknown() const;
    // A device that is not the user's own, unless the scan has written maxRecords already.
    void writeOther(const Device& device, const QString& unknown);
    // Once per scan, when a list holds none but the user's own devices.
    void writeEmptyList(const QString& unknown);

    CoreDataManager& store_;
    QDateTime scanDate_;
    std::function<QString()> unknownName_;
    QHash<QUuid, Written> written_;
    bool wroteEmptyList_ = false;
    ScanPlaceRecorder place_;
};

} // namespace lumivex
