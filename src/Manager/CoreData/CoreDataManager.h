#pragma once

#include "BLEDevice.h"
#include "ManagedObjectContext.h"
#include "PersistentContainer.h"
#include "SaveBLE.h"
#include "SaveWifi.h"
#include "ScanPlace.h"
#include "WiFiDevice.h"

#include <QDateTime>
#include <QString>
#include <QUuid>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace lumivex {

// The object store of the app: the file Korvanta.sqlite in the user's data folder, a
// main-thread context for the history and a background context (its own thread and
// connection) for the tracked devices. Everything is made on first use; a store that
// cannot be opened, or a main context that cannot be saved, stops the app through
// FatalErrorHandler with "Unresolved error ...". Such a file is never deleted or rebuilt.
// The app and the command line call loadStore() first, so that a store that cannot be
// opened is explained to the user instead of stopping them.
//
// The composition root owns the app's store; tests and benchmarks make one on a file of
// their own.
class CoreDataManager {
  public:
    explicit CoreDataManager(QString storePath = defaultStorePath());
    // The composition root's store.
    static CoreDataManager& shared();
    // <XDG data folder>/lumivex/Korvanta.sqlite
    static QString defaultStorePath();

    const QString& storePath() const { return storePath_; }
    // Opens the store now, if it is not open yet. On failure nothing is stopped: the error
    // (a StoreReason) says what is wrong with the file, and a later use of the store stops
    // the app as before.
    Status loadStore();

    ~CoreDataManager();
    CoreDataManager(const CoreDataManager&) = delete;
    CoreDataManager& operator=(const CoreDataManager&) = delete;

    PersistentContainer& persistentContainer();
    // The main-queue context: the history's inserts, deletes and saves, on the main thread.
    ManagedObjectContext& context();
    // The private-queue context used by the tracked-device repository (perform-and-wait).
    ManagedObjectContext& backgroundContext();

    // Saves the main context if it has changes; a failure stops the app.
    void saveContext();

    // One new record, saved at once (its own transaction). Main thread. A Wi-Fi host also
    // keeps its hardware address and its network (wifiNetworkKey), when they are known, for
    // telling new hosts from known ones later, and its maker for the evidence report.
    WiFiDevice saveWiFiRecord(const std::optional<QString>& ip, const std::optional<QString>& name, bool isTracked,
                              const QDateTime& date, const std::optional<QString>& mac = std::nullopt,
                              const std::optional<QString>& network = std::nullopt,
                              const std::optional<QString>& brand = std::nullopt);
    // Why a host of a record saveWiFiRecord wrote looked like a camera (absent: it did not),
    // saved at once. Main thread.
    void updateWiFiCamera(const WiFiDevice& record, const std::optional<QString>& camera);
    // A Bluetooth device may come with its strongest signal so far (dBm) and what it looks
    // like (storedText of its verdict).
    BLEDevice saveBLERecord(const QDateTime& date, const std::optional<QUuid>& id, const std::optional<QString>& name,
                            bool isTracked, std::optional<int> rssi = std::nullopt,
                            const std::optional<QString>& kind = std::nullopt);
    // A new name and tracked mark for a record saveBLERecord wrote, saved at once. Main thread.
    void updateBLERecord(const BLEDevice& record, const std::optional<QString>& name, bool isTracked);
    // The strongest signal heard and what the device looks like (storedText of its verdict),
    // for a record saveBLERecord wrote, saved at once. Main thread.
    void updateBLEReading(const BLEDevice& record, std::optional<int> rssi, const std::optional<QString>& kind);

    // Where and when a scan was made (see ScanPlaceRecorder), saved at once; and the same row
    // brought up to date. Main thread.
    ScanPlace saveScanPlace(ScanKind kind, const QDateTime& date, const ScanContext& context);
    void updateScanPlace(const ScanPlace& place, const ScanContext& context);

    // Every record of the kind, newest first, read on a background worker; the completion
    // runs once, on the main queue, with the records or with the error of a failed read
    // (which also prints "WiFi fetch error: "/"BLE fetch error: " and the error).
    void fetchWiFiHistory(std::function<void(Result<std::vector<SaveWifi>>)> completion);
    void fetchBLEHistory(std::function<void(Result<std::vector<SaveBLE>>)> completion);
    // The history in keyset pages, newest first, read on a background worker like the whole
    // history. A page holds the records after `after` (from the newest, without one):
    // `records` of them, or all that are left, and then the rest of the last one's minute, so
    // that a page never splits a scan. `next` is where the following page starts; absent once
    // the history is read to its end. A page costs its own records, however deep it starts.
    struct HistoryPageKey {
        QDateTime date;
        std::int64_t pk = 0;
    };
    template <class Record> struct HistoryPage {
        std::vector<Record> records;
        std::optional<HistoryPageKey> next;
    };
    void fetchWiFiHistoryPage(std::optional<HistoryPageKey> after, int records,
                              std::function<void(Result<HistoryPage<SaveWifi>>)> completion);
    void fetchBLEHistoryPage(std::optional<HistoryPageKey> after, int records,
                             std::function<void(Result<HistoryPage<SaveBLE>>)> completion);
    // The records of the newest Wi-Fi scan of `network` made before `before`, read and
    // delivered like the history (empty when there was none).
    void fetchPreviousWiFiScan(const QString& network, const QDateTime& before,
                               std::function<void(Result<std::vector<SaveWifi>>)> completion);

    // Deletes every object of "WiFiDevice" or "BLEDevice" and saves. Main thread.
    void deleteAllRecords(const QString& entityName);

  private:
    std::shared_ptr<PersistentContainer> loadedContainer();
    [[noreturn]] static void stopWith(const Error& error);

    QString storePath_;
    std::mutex lazyMutex_;
    std::shared_ptr<PersistentContainer> container_;
    std::unique_ptr<ManagedObjectContext> backgroundContext_;
};

} // namespace lumivex
