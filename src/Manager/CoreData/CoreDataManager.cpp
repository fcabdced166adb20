#include "CoreDataManager.h"

#include "BLEDevice.h"
#include "FatalErrorHandler.h"
#include "HistoryDateLabel.h"
#include "WiFiDevice.h"

#include "Platform/Core/AppPaths.h"
#include "Platform/Core/Console.h"
#include "Platform/Core/Scheduler.h"
#include "Platform/Core/UntrustedText.h"

#include <QDir>
#include <QTimeZone>

namespace lumivex {

namespace {

// Repeated dates (all records of one scan share one) are formatted once.
class LabelCache {
  public:
    const QString& label(const QVariant& date) {
        const qint64 ms = date.toDateTime().toMSecsSinceEpoch();
        if (!valid_ || ms != lastMs_) {
            lastMs_ = ms;
            last_ = historyDateLabel(std::int64_t(ms));
            valid_ = true;
        }
        return last_;
    }

  private:
    bool valid_ = false;
    qint64 lastMs_ = 0;
    QString last_;
};

std::optional<QString> optionalText(const QVariant& v) {
    return v.isValid() ? std::optional(v.toString()) : std::nullopt;
}

// A stored name may come from anywhere: a radio, a network, an edited file.
std::optional<QString> optionalName(const QVariant& v) {
    return v.isValid() ? std::optional(UntrustedText::cleaned(v.toString())) : std::nullopt;
}

// Reads every record of one kind on the calling worker and hands the mapped records to the
// main queue. `map` returns false for an object that yields no record.
// A read that cannot start: its line now, its completion with the error on a later turn.
template <class Value>
void failLater(const Error& error, const QString& errorPrefix, std::function<void(Result<Value>)> completion) {
    console::print(errorPrefix + error.description());
    Scheduler::main().post([error, completion = std::move(completion)]() mutable { completion(error); });
}

template <class Record, class Map>
void fetchHistory(Result<std::shared_ptr<PersistentContainer>> opened, FetchRequest request, const QString& errorPrefix,
                  std::function<void(Result<std::vector<Record>>)> completion, Map map) {
    if (!opened) return failLater(opened.error(), errorPrefix, std::move(completion));
    Scheduler::main().background([container = std::move(*opened), request = std::move(request), errorPrefix,
                                  completion = std::move(completion), map]() mutable {
        auto reader = container->newConfinedContext();
        std::vector<Record> records;
        Status read = reader ? Status() : Status(reader.error());
        if (read) {
            refreshHistoryTimeZone();
            LabelCache labels;
            read = (*reader)->fetchEach(request, [&](const ManagedObject& object) {
                Record record;
                if (map(object, labels, record)) records.push_back(std::move(record));
            });
        }
        if (reader) reader->reset();
        Result<std::vector<Record>> result = std::move(records);
        if (!read) {
            console::print(errorPrefix + read.error().description());
            result = read.error();
        }
        Scheduler::main().post([result = std::move(result), completion = std::move(completion)]() mutable {
            completion(std::move(result));
        });
    });
}

// Turns "WiFiDevice" objects into history records; false for an object without a date.
class WiFiRecordMapping {
  public:
    WiFiRecordMapping() {
        const auto& entity = *ManagedObjectModel::korvanta()->entity(WiFiDevice::entityName);
        date_ = entity.indexOf(QStringLiteral("dateWiFi"));
        ip_ = entity.indexOf(QStringLiteral("ipWiFi"));
        name_ = entity.indexOf(QStringLiteral("nameWiFi"));
        tracked_ = entity.indexOf(QStringLiteral("isTrackedWiFi"));
        mac_ = entity.indexOf(QStringLiteral("macWiFi"));
        network_ = entity.indexOf(QStringLiteral("networkWiFi"));
        camera_ = entity.indexOf(QStringLiteral("cameraWiFi"));
        brand_ = entity.indexOf(QStringLiteral("brandWiFi"));
    }
    QVariant date(const ManagedObject& object) const { return object.value(date_); }
    bool operator()(const ManagedObject& object, LabelCache& labels, SaveWifi& record) const {
        const QVariant when = object.value(date_);
        if (!when.isValid()) return false;
        record.scannerDataWifi = labels.label(when);
        record.ipScannerWifi = optionalText(object.value(ip_));
        record.nameScanner = optionalName(object.value(name_));
        record.isTracked = object.value(tracked_).toBool();
        record.imageWiFi = SaveWifi::wifiImage;
        record.macScannerWifi = optionalText(object.value(mac_));
        record.networkScannerWifi = optionalText(object.value(network_));
        record.cameraScannerWifi = optionalText(object.value(camera_));
        record.brandScannerWifi = optionalName(object.value(brand_));
        record.dateScannerWifi = when.toDateTime();
        return true;
    }

  private:
    int date_, ip_, name_, tracked_, mac_, network_, camera_, brand_;
};

// Turns "BLEDevice" objects into history records; false for an object without a date.
class BLERecordMapping {
  public:
    BLERecordMapping() {
        const auto& entity = *ManagedObjectModel::korvanta()->entity(BLEDevice::entityName);
        date_ = entity.indexOf(QStringLiteral("dateBLE"));
        id_ = entity.indexOf(QStringLiteral("idBLE"));
        name_ = entity.indexOf(QStringLiteral("nameBLE"));
        tracked_ = entity.indexOf(QStringLiteral("isTrackedBLE"));
        rssi_ = entity.indexOf(QStringLiteral("rssiBLE"));
        kind_ = entity.indexOf(QStringLiteral("kindBLE"));
    }
    bool operator()(const ManagedObject& object, LabelCache& labels, SaveBLE& record) const {
        const QVariant when = object.value(date_);
        if (!when.isValid()) return false;
        record.scannerDataBLE = labels.label(when);
        const QVariant uuid = object.value(id_);
        if (uuid.isValid()) record.idScannerBLE = uuid.value<QUuid>();
        record.nameScannerBLE = optionalName(object.value(name_));
        record.isTrackedBLE = object.value(tracked_).toBool();
        record.dateScannerBLE = when.toDateTime();
        const QVariant strongest = object.value(rssi_);
        if (strongest.isValid()) record.rssiScannerBLE = int(strongest.toDouble());
        record.kindScannerBLE = optionalText(object.value(kind_));
        return true;
    }

  private:
    int date_, id_, name_, tracked_, rssi_, kind_;
};

// Reads one page of a kind's history on a worker (see fetchWiFiHistoryPage) and hands it to
// the main queue: `records` objects after the key, then the rest of the last one's minute.
template <class Record, class Map>
void fetchHistoryPage(Result<std::shared_ptr<PersistentContainer>> opened, QString entityName, QString dateKey,
                      std::optional<CoreDataManager::HistoryPageKey> after, int records, QString errorPrefix,
                      std::function<void(Result<CoreDataManager::HistoryPage<Record>>)> completion, Map map) {
    if (!opened) return failLater(opened.error(), errorPrefix, std::move(completion));
    Scheduler::main().background([=, container = std::move(*opened), completion = std::move(completion)]() mutable {
        const int dateIndex = ManagedObjectModel::korvanta()->entity(entityName)->indexOf(dateKey);
        auto reader = container->newConfinedContext();
        CoreDataManager::HistoryPage<Record> page;
        Status read = reader ? Status() : Status(reader.error());
        std::optional<CoreDataManager::HistoryPageKey> last = after;
        int objects = 0;
        LabelCache labels;
        auto visit = [&](const ManagedObject& object) {
            ++objects;
            const QVariant when = object.value(dateIndex);
            if (when.isValid()) last = CoreDataManager::HistoryPageKey{when.toDateTime(), object.objectID()};
            Record record;
            if (map(object, labels, record)) page.records.push_back(std::move(record));
        };
        auto request = [&](int limit, const QVariant& notBefore) {
            FetchRequest r(entityName);
            r.sortDescriptors.push_back({dateKey, false});
            if (last) r.after = FetchRequest::Key{last->date, last->pk};
            r.notBefore = notBefore;
            r.limit = limit;
            return r;
        };
        if (read) {
            refreshHistoryTimeZone();
            read = (*reader)->fetchEach(request(std::max(1, records), {}), visit);
        }
        const bool full = objects >= std::max(1, records);
        if (read && full && last) {
            // Zone offsets are whole minutes, so a label's minute starts at a whole UTC minute.
            const qint64 ms = last->date.toMSecsSinceEpoch();
            const qint64 minute = ms - (((ms % 60000) + 60000) % 60000);
            read = (*reader)->fetchEach(request(0, QDateTime::fromMSecsSinceEpoch(minute, QTimeZone::utc())), visit);
        }
        if (reader) reader->reset();
        if (full) page.next = last;
        Result<CoreDataManager::HistoryPage<Record>> result = std::move(page);
        if (!read) {
            console::print(errorPrefix + read.error().description());
            result = read.error();
        }
        Scheduler::main().post([result = std::move(result), completion = std::move(completion)]() mutable {
            completion(std::move(result));
        });
    });
}

} // namespace

QString CoreDataManager::defaultStorePath() {
    return QDir(paths::dataDir()).filePath(QStringLiteral("Korvanta.sqlite"));
}

CoreDataManager::CoreDataManager(QString storePath) : storePath_(std::move(storePath)) {}

CoreDataManager::~CoreDataManager() {
    retry_.cancel();
    backgroundForwarding_.cancel();
}

void CoreDataManager::stopWith(const Error& error) {
    FatalErrorHandler::stop(unresolvedErrorLine(error));
}

Status CoreDataManager::loadStore() {
    Status loaded;
    {
        std::lock_guard lock(lazyMutex_);
        loaded = loadStoreLocked();
    }
    // On the main thread the screens hear of it (a store that cannot open on a full disk).
    if (Scheduler::main().isMainThread()) (void)noteHistory(loaded);
    return loaded;
}

Status CoreDataManager::loadStoreLocked() {
    if (container_) return {};
    auto container =
        std::make_shared<PersistentContainer>(QStringLiteral("Korvanta"), ManagedObjectModel::korvanta(), storePath_);
    if (auto loaded = container->loadPersistentStores(); !loaded) {
        Error error = loaded.error();
        // A file that is not ours stays refused whatever the disk; anything else that failed
        // on a full disk failed because of it.
        if (!error.is(StoreReason::foreign) && !error.is(StoreReason::newerSchema) && diskHasNoRoom(storePath_))
            error.code = int(StoreReason::diskFull);
        openFailure_ = error;
        openFailedAt_ = Scheduler::main().now();
        return error;
    }
    container_ = std::move(container);
    openFailure_.reset();
    return {};
}

Result<std::shared_ptr<PersistentContainer>> CoreDataManager::openContainer() {
    std::lock_guard lock(lazyMutex_);
    if (container_) return container_;
    if (openFailure_ && Scheduler::main().now() - openFailedAt_ < retrySeconds) return *openFailure_;
    if (auto loaded = loadStoreLocked(); !loaded) return loaded.error();
    return container_;
}

std::shared_ptr<PersistentContainer> CoreDataManager::loadedContainer() {
    auto container = openContainer();
    if (!container) stopWith(container.error());
    return *container;
}

PersistentContainer& CoreDataManager::persistentContainer() {
    return *loadedContainer();
}

ManagedObjectContext& CoreDataManager::context() {
    return loadedContainer()->viewContext();
}

Result<ManagedObjectContext*> CoreDataManager::openBackgroundContext() {
    auto container = openContainer();
    if (!container) return container.error();
    std::lock_guard lock(lazyMutex_);
    if (!backgroundContext_) {
        auto made = (*container)->newBackgroundContext();
        if (!made) return made.error();
        backgroundContext_ = std::move(*made);
        backgroundForwarding_ = backgroundContext_->observeSaves(
            [observers = backgroundObservers_](const ManagedObjectContext::SavedChanges& changes) {
                std::vector<std::shared_ptr<const ManagedObjectContext::SaveObserver>> snapshot;
                {
                    std::lock_guard lock(observers->mutex);
                    for (const auto& [id, observer] : observers->observers)
                        snapshot.push_back(observer);
                }
                for (const auto& observer : snapshot)
                    (*observer)(changes);
            });
    }
    return backgroundContext_.get();
}

ManagedObjectContext& CoreDataManager::backgroundContext() {
    auto context = openBackgroundContext();
    if (!context) stopWith(context.error());
    return **context;
}

AnyCancellable CoreDataManager::observeBackgroundSaves(ManagedObjectContext::SaveObserver observer) {
    std::lock_guard lock(backgroundObservers_->mutex);
    const auto id = backgroundObservers_->nextId++;
    backgroundObservers_->observers.emplace(
        id, std::make_shared<const ManagedObjectContext::SaveObserver>(std::move(observer)));
    return AnyCancellable([weak = std::weak_ptr<BackgroundObservers>(backgroundObservers_), id] {
        if (auto observers = weak.lock()) {
            std::lock_guard lock(observers->mutex);
            observers->observers.erase(id);
        }
    });
}

Status CoreDataManager::noteHistory(Status status) {
    const Status& current = historyStatus_.value();
    const bool changed =
        current.ok() != status.ok() || (!status.ok() && (current.error().domain != status.error().domain ||
                                                         current.error().code != status.error().code));
    if (changed) historyStatus_.send(status);
    return status;
}

void CoreDataManager::scheduleRetry() {
    if (retry_) return;
    retry_ = Scheduler::main().after(retrySeconds, [this] {
        retry_ = {};
        (void)save(true);
    });
}

Status CoreDataManager::saveContext() {
    return save(false);
}

Status CoreDataManager::save(bool retrying) {
    auto container = openContainer();
    if (!container) return noteHistory(container.error());
    ManagedObjectContext& ctx = (*container)->viewContext();
    if (!ctx.hasChanges()) return noteHistory({});
    // Saved when the batch ends; until then the outcome is the latest known.
    if (batchDepth_ > 0) return historyStatus_.value();
    const double now = Scheduler::main().now();
    // The retry comes by itself; until then a failed save is not tried again for every record.
    if (!retrying && saveFailure_ && now - saveFailedAt_ < retrySeconds) {
        scheduleRetry();
        return *saveFailure_;
    }
    const Status saved = ctx.save();
    if (!saved) {
        Error error = saved.error();
        if (!error.is(StoreReason::diskFull) && diskHasNoRoom(storePath_)) error.code = int(StoreReason::diskFull);
        // One line when saving starts to fail, not one a second.
        if (!saveFailure_) console::print(QStringLiteral("Save error: ") + error.description());
        saveFailure_ = error;
        saveFailedAt_ = now;
        scheduleRetry();
        return noteHistory(std::move(error));
    }
    if (saveFailure_) {
        console::print(QStringLiteral("The history is saved again."));
        saveFailure_.reset();
        retry_.cancel();
        retry_ = {};
    }
    return noteHistory({});
}

Result<ManagedObjectPtr> CoreDataManager::insertHistoryObject(const QString& entityName) {
    auto container = openContainer();
    if (!container) return container.error();
    return (*container)->viewContext().insertNewObject(entityName);
}

namespace {
// A record that belongs to no context: it takes its values and goes nowhere.
ManagedObjectPtr detachedObject(const QString& entityName) {
    return std::make_shared<ManagedObject>(*ManagedObjectModel::korvanta()->entity(entityName), nullptr);
}
} // namespace

CoreDataManager::Write<WiFiDevice>
CoreDataManager::saveWiFiRecord(const std::optional<QString>& ip, const std::optional<QString>& name, bool isTracked,
                                const QDateTime& date, const std::optional<QString>& mac,
                                const std::optional<QString>& network, const std::optional<QString>& brand) {
    auto object = insertHistoryObject(WiFiDevice::entityName);
    WiFiDevice record(object ? *object : detachedObject(WiFiDevice::entityName));
    record.setIpWiFi(ip);
    record.setDateWiFi(date);
    record.setNameWiFi(name);
    record.setIsTrackedWiFi(isTracked);
    record.setMacWiFi(mac);
    record.setNetworkWiFi(network);
    record.setBrandWiFi(brand);
    Status saved = object ? saveContext() : noteHistory(object.error());
    return {std::move(record), std::move(saved), object.ok()};
}

Status CoreDataManager::updateWiFiCamera(const WiFiDevice& record, const std::optional<QString>& camera) {
    WiFiDevice changed(record.object());
    changed.setCameraWiFi(camera);
    return saveContext();
}

CoreDataManager::Write<BLEDevice> CoreDataManager::saveBLERecord(const QDateTime& date, const std::optional<QUuid>& id,
                                                                 const std::optional<QString>& name, bool isTracked,
                                                                 std::optional<int> rssi,
                                                                 const std::optional<QString>& kind) {
    auto object = insertHistoryObject(BLEDevice::entityName);
    BLEDevice record(object ? *object : detachedObject(BLEDevice::entityName));
    record.setIdBLE(id);
    record.setDateBLE(date);
    record.setNameBLE(name);
    record.setIsTrackedBLE(isTracked);
    record.setRssiBLE(rssi);
    record.setKindBLE(kind);
    Status saved = object ? saveContext() : noteHistory(object.error());
    return {std::move(record), std::move(saved), object.ok()};
}

Status CoreDataManager::updateBLERecord(const BLEDevice& record, const std::optional<QString>& name, bool isTracked) {
    BLEDevice changed(record.object());
    changed.setNameBLE(name);
    changed.setIsTrackedBLE(isTracked);
    return saveContext();
}

Status CoreDataManager::updateBLEReading(const BLEDevice& record, std::optional<int> rssi,
                                         const std::optional<QString>& kind) {
    BLEDevice changed(record.object());
    changed.setRssiBLE(rssi);
    changed.setKindBLE(kind);
    return saveContext();
}

CoreDataManager::Write<ScanPlace> CoreDataManager::saveScanPlace(ScanKind kind, const QDateTime& date,
                                                                 const ScanContext& context) {
    auto object = insertHistoryObject(ScanPlace::entityName);
    ScanPlace place(object ? *object : detachedObject(ScanPlace::entityName));
    place.setKindScan(kind);
    place.setDateScan(date);
    place.setContext(context);
    Status saved = object ? saveContext() : noteHistory(object.error());
    return {std::move(place), std::move(saved), object.ok()};
}

Status CoreDataManager::updateScanPlace(const ScanPlace& place, const ScanContext& context) {
    ScanPlace changed(place.object());
    changed.setContext(context);
    return saveContext();
}

void CoreDataManager::fetchWiFiHistory(std::function<void(Result<std::vector<SaveWifi>>)> completion) {
    FetchRequest request(WiFiDevice::entityName);
    request.sortDescriptors.push_back({QStringLiteral("dateWiFi"), false});
    fetchHistory<SaveWifi>(openContainer(), std::move(request), QStringLiteral("WiFi fetch error: "),
                           std::move(completion), WiFiRecordMapping());
}

void CoreDataManager::fetchPreviousWiFiScan(const QString& network, const QDateTime& before,
                                            std::function<void(Result<std::vector<SaveWifi>>)> completion) {
    FetchRequest request(WiFiDevice::entityName);
    request.predicate = FetchRequest::Predicate{QStringLiteral("networkWiFi"), network};
    request.sortDescriptors.push_back({QStringLiteral("dateWiFi"), false});
    // Newest first: skip what is not older than `before`, then keep the first date met.
    const WiFiRecordMapping mapping;
    std::optional<qint64> scanDate;
    const qint64 limit = before.toMSecsSinceEpoch();
    fetchHistory<SaveWifi>(
        openContainer(), std::move(request), QStringLiteral("WiFi fetch error: "), std::move(completion),
        [mapping, scanDate, limit](const ManagedObject& object, LabelCache& labels, SaveWifi& record) mutable {
            const QVariant when = mapping.date(object);
            if (!when.isValid()) return false;
            const qint64 ms = when.toDateTime().toMSecsSinceEpoch();
            if (ms >= limit || (scanDate && ms != *scanDate)) return false;
            scanDate = ms;
            return mapping(object, labels, record);
        });
}

void CoreDataManager::fetchBLEHistory(std::function<void(Result<std::vector<SaveBLE>>)> completion) {
    FetchRequest request(BLEDevice::entityName);
    request.sortDescriptors.push_back({QStringLiteral("dateBLE"), false});
    fetchHistory<SaveBLE>(openContainer(), std::move(request), QStringLiteral("BLE fetch error: "),
                          std::move(completion), BLERecordMapping());
}

void CoreDataManager::fetchWiFiHistoryPage(std::optional<HistoryPageKey> after, int records,
                                           std::function<void(Result<HistoryPage<SaveWifi>>)> completion) {
    fetchHistoryPage<SaveWifi>(openContainer(), WiFiDevice::entityName, QStringLiteral("dateWiFi"), after, records,
                               QStringLiteral("WiFi fetch error: "), std::move(completion), WiFiRecordMapping());
}

void CoreDataManager::fetchBLEHistoryPage(std::optional<HistoryPageKey> after, int records,
                                          std::function<void(Result<HistoryPage<SaveBLE>>)> completion) {
    fetchHistoryPage<SaveBLE>(openContainer(), BLEDevice::entityName, QStringLiteral("dateBLE"), after, records,
                              QStringLiteral("BLE fetch error: "), std::move(completion), BLERecordMapping());
}

void CoreDataManager::deleteAllRecords(const QString& entityName) {
    (void)deleteRange(entityName, {}, {});
}

void CoreDataManager::deleteRecords(const QString& entityName, const QDateTime& from, const QDateTime& until) {
    (void)deleteRange(entityName, from, until);
}

Status CoreDataManager::deleteRange(const QString& entityName, const QDateTime& from, const QDateTime& until) {
    auto fail = [](const Error& error) {
        console::print(QStringLiteral("Delete error: ") + error.description());
        return Status(error);
    };
    auto container = openContainer();
    if (!container) return fail(container.error());
    ManagedObjectContext& ctx = (*container)->viewContext();
    const bool wifi = entityName == WiFiDevice::entityName;
    const QVariant lower = from.isValid() ? QVariant(from) : QVariant();
    const QVariant upper = until.isValid() ? QVariant(until) : QVariant();
    // One statement on the date index: the rows are never read, however long the history.
    std::vector<ManagedObjectContext::Range> ranges{
        {entityName, wifi ? QStringLiteral("dateWiFi") : QStringLiteral("dateBLE"), lower, upper}};
    // Where the scan was made goes with its records, in the same transaction: (kind, date) index.
    if (wifi || entityName == BLEDevice::entityName)
        ranges.push_back({ScanPlace::entityName, QStringLiteral("dateScan"), lower, upper, QStringLiteral("kindScan"),
                          toString(wifi ? ScanKind::wifi : ScanKind::ble)});
    const auto pending = ctx.deleteRanges(ranges);
    if (!pending) return fail(pending.error());
    if (!*pending) return {}; // nothing there: no transaction
    // A failed save keeps the deletion pending: the next save that works makes it.
    if (const Status saved = saveContext(); !saved) return fail(saved.error());
    return {};
}

} // namespace lumivex
