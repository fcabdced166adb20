#pragma once

#include "Manager/CoreData/SaveBLE.h"
#include "Manager/CoreData/SaveWifi.h"
#include "Manager/CoreData/ScanGrouping.h"
#include "Platform/Core/Result.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace lumivex {

// What the history screens read and delete. A read hands over every record of one kind,
// newest first, together with its scans already counted, so that the screen does nothing
// per record on the main thread. The records are shared, never copied: the stored-scan
// details get the same list.
class HistoryLoader {
  public:
    template <class Record> struct History {
        std::shared_ptr<const std::vector<Record>> records;
        ScanSummary scans;
    };
    using WiFiHistory = History<SaveWifi>;
    using BLEHistory = History<SaveBLE>;

    virtual ~HistoryLoader() = default;
    // The completion runs once, on the main queue, with the history or the read's error.
    virtual void fetchWiFiHistory(std::function<void(Result<WiFiHistory>)> completion) = 0;
    virtual void fetchBLEHistory(std::function<void(Result<BLEHistory>)> completion) = 0;
    // "WiFiDevice" or "BLEDevice". Main thread.
    virtual void deleteAllRecords(const QString& entityName) = 0;
};

} // namespace lumivex
