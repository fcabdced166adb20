#pragma once

#include "Manager/CoreData/SaveBLE.h"
#include "Manager/CoreData/SaveWifi.h"
#include "Manager/CoreData/ScanGrouping.h"
#include "Manager/CoreData/ScanPlace.h"
#include "Manager/Report/EvidenceReport.h"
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
    // Deletes one stored scan: the records of the kind dated in [from, until). Main thread.
    // A history that keeps no records of its own has nothing to delete.
    virtual void deleteScan(ScanKind kind, const QDateTime& from, const QDateTime& until) {
        (void)kind, (void)from, (void)until;
    }
    // The stored scans of the kind that began in [from, until), read back for a report.
    // Any thread but the main one: it reads the store while the caller waits. A history that
    // keeps no more than its records has none to give.
    virtual Result<std::vector<ReportScan>> reportScans(ScanKind kind, const QDateTime& from, const QDateTime& until) {
        (void)kind, (void)from, (void)until;
        return std::vector<ReportScan>{};
    }
};

} // namespace lumivex
