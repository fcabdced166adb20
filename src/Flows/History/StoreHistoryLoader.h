#pragma once

#include "HistoryLoader.h"

#include <functional>

namespace lumivex {

class CoreDataManager;
class Scheduler;

// The history of the object store: its reads run on a background worker, and the scans are
// counted there too before the result goes to the main queue.
class StoreHistoryLoader final : public HistoryLoader {
  public:
    // The store is asked for when first needed, so that making the screen opens nothing. The
    // scans are counted on `scheduler`'s background worker.
    StoreHistoryLoader(std::function<CoreDataManager&()> store, Scheduler& scheduler);

    void fetchWiFiHistory(std::function<void(Result<WiFiHistory>)> completion) override;
    void fetchBLEHistory(std::function<void(Result<BLEHistory>)> completion) override;
    void fetchWiFiHistoryPage(std::optional<PageKey> after, int records,
                              std::function<void(Result<WiFiHistory>)> completion) override;
    void fetchBLEHistoryPage(std::optional<PageKey> after, int records,
                             std::function<void(Result<BLEHistory>)> completion) override;
    void deleteAllRecords(const QString& entityName) override;
    void deleteScan(ScanKind kind, const QDateTime& from, const QDateTime& until) override;
    Result<std::vector<ReportScan>> reportScans(ScanKind kind, const QDateTime& from, const QDateTime& until) override;

  private:
    std::function<CoreDataManager&()> store_;
    Scheduler& scheduler_;
};

} // namespace lumivex
