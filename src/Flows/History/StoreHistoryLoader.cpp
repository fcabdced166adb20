#include "StoreHistoryLoader.h"

#include "Manager/CoreData/CoreDataManager.h"
#include "Manager/Report/ReportReader.h"
#include "Platform/Core/Scheduler.h"

#include <type_traits>

namespace lumivex {

namespace {

// Counts the scans on a worker and hands the whole history to the main queue.
template <class Record>
void summarizeAndDeliver(Scheduler& scheduler, std::vector<Record> records,
                         std::function<void(Result<HistoryLoader::History<Record>>)> completion,
                         std::optional<HistoryLoader::PageKey> next = std::nullopt) {
    auto shared = std::make_shared<const std::vector<Record>>(std::move(records));
    scheduler.background([&scheduler, shared, next, completion = std::move(completion)]() mutable {
        HistoryLoader::History<Record> history{shared, summarizeScans(*shared), next};
        scheduler.post([history = std::move(history), completion = std::move(completion)]() mutable {
            completion(std::move(history));
        });
    });
}

// The store delivers either the records or, where it reports failed reads, a Result with
// them or with the error; both are taken.
template <class Record>
auto receive(Scheduler& scheduler, std::function<void(Result<HistoryLoader::History<Record>>)> completion) {
    return [&scheduler, completion = std::move(completion)](auto fetched) mutable {
        if constexpr (std::is_same_v<std::decay_t<decltype(fetched)>, std::vector<Record>>) {
            summarizeAndDeliver<Record>(scheduler, std::move(fetched), std::move(completion));
        } else if (!fetched) {
            completion(fetched.error());
        } else {
            summarizeAndDeliver<Record>(scheduler, std::move(*fetched), std::move(completion));
        }
    };
}

// A page from the store: its records are counted on the worker like a whole history.
template <class Record>
auto receivePage(Scheduler& scheduler, std::function<void(Result<HistoryLoader::History<Record>>)> completion) {
    return [&scheduler, completion = std::move(completion)](Result<CoreDataManager::HistoryPage<Record>> page) mutable {
        if (!page) return completion(page.error());
        std::optional<HistoryLoader::PageKey> next;
        if (page->next) next = HistoryLoader::PageKey{page->next->date, page->next->pk};
        summarizeAndDeliver<Record>(scheduler, std::move(page->records), std::move(completion), next);
    };
}

std::optional<CoreDataManager::HistoryPageKey> storeKey(const std::optional<HistoryLoader::PageKey>& key) {
    if (!key) return std::nullopt;
    return CoreDataManager::HistoryPageKey{key->date, key->pk};
}

} // namespace

StoreHistoryLoader::StoreHistoryLoader(std::function<CoreDataManager&()> store, Scheduler& scheduler)
    : store_(std::move(store)), scheduler_(scheduler) {}

void StoreHistoryLoader::fetchWiFiHistory(std::function<void(Result<WiFiHistory>)> completion) {
    store_().fetchWiFiHistory(receive<SaveWifi>(scheduler_, std::move(completion)));
}

void StoreHistoryLoader::fetchBLEHistory(std::function<void(Result<BLEHistory>)> completion) {
    store_().fetchBLEHistory(receive<SaveBLE>(scheduler_, std::move(completion)));
}

void StoreHistoryLoader::fetchWiFiHistoryPage(std::optional<PageKey> after, int records,
                                              std::function<void(Result<WiFiHistory>)> completion) {
    store_().fetchWiFiHistoryPage(storeKey(after), records, receivePage<SaveWifi>(scheduler_, std::move(completion)));
}

void StoreHistoryLoader::fetchBLEHistoryPage(std::optional<PageKey> after, int records,
                                             std::function<void(Result<BLEHistory>)> completion) {
    store_().fetchBLEHistoryPage(storeKey(after), records, receivePage<SaveBLE>(scheduler_, std::move(completion)));
}

void StoreHistoryLoader::deleteAllRecords(const QString& entityName) {
    store_().deleteAllRecords(entityName);
}

void StoreHistoryLoader::deleteScan(ScanKind kind, const QDateTime& from, const QDateTime& until) {
    store_().deleteRecords(kind == ScanKind::wifi ? QStringLiteral("WiFiDevice") : QStringLiteral("BLEDevice"), from,
                           until);
}

Result<std::vector<ReportScan>> StoreHistoryLoader::reportScans(ScanKind kind, const QDateTime& from,
                                                                const QDateTime& until) {
    auto reader = ReportReader::of(store_());
    if (!reader) return reader.error();
    return reader->between(kind, from, until);
}

} // namespace lumivex
