#pragma once

#include "Manager/CoreData/SaveBLE.h"
#include "Manager/CoreData/SaveWifi.h"
#include "Manager/CoreData/ScanGrouping.h"
#include "Manager/CoreData/ScanPlace.h"
#include "Manager/Report/EvidenceReport.h"
#include "Platform/Core/Result.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace lumivex {

// What the history screens read and delete. A read hands over records of one kind, newest
// first, together with their scans already counted, so that the screen does nothing per
// record on the main thread. The records are shared, never copied: the stored-scan details
// get the same list.
class HistoryLoader {
  public:
    // Where the next page of a history starts.
    struct PageKey {
        QDateTime date;
        std::int64_t pk = 0;
    };
    template <class Record> struct History {
        std::shared_ptr<const std::vector<Record>> records;
        ScanSummary scans;
        // Where the following page starts; absent once the history is read to its end.
        std::optional<PageKey> next;
    };
    using WiFiHistory = History<SaveWifi>;
    using BLEHistory = History<SaveBLE>;

    virtual ~HistoryLoader() = default;
    // The completion runs once, on the main queue, with the history or the read's error.
    virtual void fetchWiFiHistory(std::function<void(Result<WiFiHistory>)> completion) = 0;
    virtual void fetchBLEHistory(std::function<void(Result<BLEHistory>)> completion) = 0;
    // One page of a kind's history: about `records` records after `after` (from the newest,
    // without one), always whole scans, each scan counted from its own records. A loader that
    // cannot read pages hands over the whole history as the first page.
    virtual void fetchWiFiHistoryPage(std::optional<PageKey> after, int records,
                                      std::function<void(Result<WiFiHistory>)> completion) {
        (void)records;
        if (!after) return fetchWiFiHistory(std::move(completion));
        completion(WiFiHistory{std::make_shared<const std::vector<SaveWifi>>(), {}, std::nullopt});
    }
    virtual void fetchBLEHistoryPage(std::optional<PageKey> after, int records,
                                     std::function<void(Result<BLEHistory>)> completion) {
        (void)records;
        if (!after) return fetchBLEHistory(std::move(completion));
        completion(BLEHistory{std::make_shared<const std::vector<SaveBLE>>(), {}, std::nullopt});
    }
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
