#pragma once

#include "BLEDevice.h"
#include "ManagedObjectContext.h"
#include "PersistentContainer.h"
#include "SaveBLE.h"
#include "SaveWifi.h"
#include "ScanPlace.h"
#include "WiFiDevice.h"

#include "Platform/Core/Cancellable.h"
#include "Platform/Core/Subject.h"

#include <QDateTime>
#include <QString>
#include <QUuid>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace lumivex {

// The object store of the app: the file Korvanta.sqlite in the user's data folder, a
// main-thread context for the history and a background context (its own thread and
// connection) for the tracked devices. Everything is made on first use. Such a file is never
// deleted or rebuilt. The app and the command line call loadStore() first, so that a store
// that cannot be opened is explained to the user instead of stopping them.
//
// A full disk stops nothing. A save that fails is returned to the caller and its changes stay
// pending: the next save writes them, and one is tried by itself retrySeconds later, so a
// scan goes on and loses nothing once there is room again. Saves within retrySeconds of a
// failure are not tried (they return that failure), so a busy scan on a full disk costs one
// failed transaction a second. A store that cannot be opened because the disk is full is
// tried again at the next use, at most once every retrySeconds; until it opens, history
// writes return StoreReason::diskFull, reads fail and the tracked devices read as none.
// historyStatus() tells screens while history is not being kept.
//
// Only the accessors named for the platform's object store (persistentContainer(),
// context(), backgroundContext()) still stop the app, through FatalErrorHandler with
// "Unresolved error ...", when the store cannot be opened: they hand out a context, and
// there is none to hand.
//
// The composition root owns the app's store; tests and benchmarks make one on a file of
// their own.
class CoreDataManager {
  public:
    static constexpr double retrySeconds = 1.0;

    // A history write: the record (detached from the store, so that it can still be updated
    // in vain, when the store could not be opened) and whether it reached the file.
    template <class Record> struct Write {
        Record record;
        Status saved;
        // The record is in the store's context: saved, or pending for the next save.
        bool kept = false;
    };

    explicit CoreDataManager(QString storePath = defaultStorePath());
    // The composition root's store.
    static CoreDataManager& shared();
    // <XDG data folder>/lumivex/Korvanta.sqlite
    static QString defaultStorePath();

    const QString& storePath() const { return storePath_; }
    // Opens the store now, if it is not open yet. On failure nothing is stopped: the error
    // (a StoreReason) says what is wrong with the file; on the main thread it is also noted
    // in historyStatus().
    Status loadStore();

    ~CoreDataManager();
    CoreDataManager(const CoreDataManager&) = delete;
    CoreDataManager& operator=(const CoreDataManager&) = delete;

    PersistentContainer& persistentContainer();
    // The main-queue context: the history's inserts, deletes and saves, on the main thread.
    ManagedObjectContext& context();
    // The private-queue context used by the tracked-device repository (perform-and-wait).
    ManagedObjectContext& backgroundContext();

    // Saves the main context if it has changes. A failure is returned (the changes stay
    // pending, see above) and noted in historyStatus(). Main thread.
    Status saveContext();

    // One new record, saved at once (its own transaction). Main thread. A Wi-Fi host also
    // keeps its hardware address and its network (wifiNetworkKey), when they are known, for
    // telling new hosts from known ones later, and its maker for the evidence report.
    Write<WiFiDevice> saveWiFiRecord(const std::optional<QString>& ip, const std::optional<QString>& name,
                                     bool isTracked, const QDateTime& date,
                                     const std::optional<QString>& mac = std::nullopt,
                                     const std::optional<QString>& network = std::nullopt,
                                     const std::optional<QString>& brand = std::nullopt);
    // Why a host of a record saveWiFiRecord wrote looked like a camera (absent: it did not),
    // saved at once. Main thread.
    Status updateWiFiCamera(const WiFiDevice& record, const std::optional<QString>& camera);
    // A Bluetooth device may come with its strongest signal so far (dBm) and what it looks
    // like (storedText of its verdict).
    Write<BLEDevice> saveBLERecord(const QDateTime& date, const std::optional<QUuid>& id,
                                   const std::optional<QString>& name, bool isTracked,
                                   std::optional<int> rssi = std::nullopt,
                                   const std::optional<QString>& kind = std::nullopt);
    // A new name and tracked mark for a record saveBLERecord wrote, saved at once. Main thread.
    Status updateBLERecord(const BLEDevice& record, const std::optional<QString>& name, bool isTracked);
    // The strongest signal heard and what the device looks like (storedText of its verdict),
    // for a record saveBLERecord wrote, saved at once. Main thread.
    Status updateBLEReading(const BLEDevice& record, std::optional<int> rssi, const std::optional<QString>& kind);

    // Where and when a scan was made (see ScanPlaceRecorder), saved at once; and the same row
    // brought up to date. Main thread.
    Write<ScanPlace> saveScanPlace(ScanKind kind, const QDateTime& date, const ScanContext& context);
    Status updateScanPlace(const ScanPlace& place, const ScanContext& context);

    // Within its life, history writes are saved together, in one transaction when it ends
    // (a scan writes a list's new devices at once, not one transaction each). Main thread.
    class SaveBatch {
      public:
        explicit SaveBatch(CoreDataManager& store) : store_(store) { ++store_.batchDepth_; }
        ~SaveBatch() {
            if (--store_.batchDepth_ == 0) (void)store_.saveContext();
        }
        SaveBatch(const SaveBatch&) = delete;
        SaveBatch& operator=(const SaveBatch&) = delete;

      private:
        CoreDataManager& store_;
    };

    // Whether history is being kept: success, or the failure of the latest history write or
    // of opening the store (StoreReason::diskFull when the disk is full). Sent on the main
    // thread when it turns from one to the other, or to another reason; a new subscriber
    // gets the current one at once.
    CurrentValueSubject<Status>& historyStatus() { return historyStatus_; }

    // The background context when the store is open (opening it if need be), or why not.
    // Any thread.
    Result<ManagedObjectContext*> openBackgroundContext();
    // Calls `observer` after every save of the background context, from whenever that context
    // comes to be (the store may open only later); on the context's thread.
    [[nodiscard]] AnyCancellable observeBackgroundSaves(ManagedObjectContext::SaveObserver observer);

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
    // Deletes the objects of "WiFiDevice" or "BLEDevice" dated in [from, until) (one stored
    // scan) and saves. Main thread.
    void deleteRecords(const QString& entityName, const QDateTime& from, const QDateTime& until);
    // Both of the above: one DELETE on the kind's date index, in one transaction with what
    // else is pending (an invalid bound leaves that side open; records without a date go only
    // with the whole kind). Where those scans were made goes with them: the kind's "ScanPlace"
    // rows in the same dates (all of the kind's with the whole kind), in the same transaction.
    // Nothing there: no transaction. A failure prints "Delete error: " and is returned; a
    // failed save keeps the deletion pending for the next save.
    Status deleteRange(const QString& entityName, const QDateTime& from, const QDateTime& until);

  private:
    std::shared_ptr<PersistentContainer> loadedContainer();
    // The container, opening it if need be (no sooner than retrySeconds after a failure).
    Result<std::shared_ptr<PersistentContainer>> openContainer();
    Status loadStoreLocked();
    [[noreturn]] static void stopWith(const Error& error);
    // A history record: inserted into the view context, or detached when there is none.
    Result<ManagedObjectPtr> insertHistoryObject(const QString& entityName);
    // Notes the outcome of a history write, and returns it.
    Status noteHistory(Status status);
    void scheduleRetry();
    // saveContext; `retrying`: the retry that comes by itself, which does not wait.
    Status save(bool retrying);

    QString storePath_;
    std::mutex lazyMutex_;
    std::shared_ptr<PersistentContainer> container_;
    std::unique_ptr<ManagedObjectContext> backgroundContext_;
    // The failed open that the next use must wait out, and when it happened.
    std::optional<Error> openFailure_;
    double openFailedAt_ = 0; // on the scheduler's clock

    struct BackgroundObservers {
        std::mutex mutex;
        std::uint64_t nextId = 0;
        std::map<std::uint64_t, std::shared_ptr<const ManagedObjectContext::SaveObserver>> observers;
    };
    std::shared_ptr<BackgroundObservers> backgroundObservers_ = std::make_shared<BackgroundObservers>();
    AnyCancellable backgroundForwarding_;

    // Main thread.
    std::optional<Error> saveFailure_;
    double saveFailedAt_ = 0;
    TimerHandle retry_;
    int batchDepth_ = 0;
    CurrentValueSubject<Status> historyStatus_{Status()};
};

} // namespace lumivex
