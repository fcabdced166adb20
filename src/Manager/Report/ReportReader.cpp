#include "ReportReader.h"

#include "Manager/CoreData/BLEDevice.h"
#include "Manager/CoreData/CoreDataManager.h"
#include "Manager/CoreData/PersistentContainer.h"
#include "Manager/CoreData/SaveBLE.h"
#include "Manager/CoreData/SaveWifi.h"
#include "Manager/CoreData/ScanGrouping.h"
#include "Manager/CoreData/WiFiDevice.h"
#include "Manager/CoreData/WiFiHostIdentity.h"

#include <QHash>
#include <QTimeZone>

#include <algorithm>

namespace lumivex {

namespace {

// Records are grouped by their exact date: two scans within one minute stay two scans here.
QString dateKey(qint64 ms) {
    return QString::number(ms);
}

std::optional<QString> optionalText(const QVariant& v) {
    return v.isValid() ? std::optional(v.toString()) : std::nullopt;
}

int indexOf(const ManagedObjectModel& model, const QString& entity, const char* attribute) {
    return model.entity(entity)->indexOf(QString::fromLatin1(attribute));
}

// Every date of the records (newest first, each once) and the records themselves.
template <class Record> struct Records {
    std::vector<Record> records;
    std::vector<qint64> dates;
    void add(Record record, qint64 ms) {
        if (dates.empty() || dates.back() != ms) {
            // Records come newest first; equal dates are next to each other.
            dates.push_back(ms);
        }
        records.push_back(std::move(record));
    }
};

Result<Records<SaveWifi>> readWiFi(ManagedObjectContext& context) {
    const auto& model = context.model();
    const QString entity = WiFiDevice::entityName;
    const int date = indexOf(model, entity, "dateWiFi"), ip = indexOf(model, entity, "ipWiFi"),
              name = indexOf(model, entity, "nameWiFi"), tracked = indexOf(model, entity, "isTrackedWiFi"),
              mac = indexOf(model, entity, "macWiFi"), network = indexOf(model, entity, "networkWiFi"),
              camera = indexOf(model, entity, "cameraWiFi"), brand = indexOf(model, entity, "brandWiFi");
    FetchRequest request(entity);
    request.sortDescriptors.push_back({QStringLiteral("dateWiFi"), false});
    Records<SaveWifi> read;
    const Status fetched = context.fetchEach(request, [&](const ManagedObject& object) {
        const QVariant when = object.value(date);
        if (!when.isValid()) return;
        const qint64 ms = when.toDateTime().toMSecsSinceEpoch();
        SaveWifi record;
        record.scannerDataWifi = dateKey(ms);
        record.dateScannerWifi = when.toDateTime();
        record.ipScannerWifi = optionalText(object.value(ip));
        record.nameScanner = optionalText(object.value(name));
        record.isTracked = object.value(tracked).toBool();
        record.macScannerWifi = optionalText(object.value(mac));
        record.networkScannerWifi = optionalText(object.value(network));
        record.cameraScannerWifi = optionalText(object.value(camera));
        record.brandScannerWifi = optionalText(object.value(brand));
        read.add(std::move(record), ms);
    });
    if (!fetched) return fetched.error();
    return read;
}

Result<Records<SaveBLE>> readBle(ManagedObjectContext& context) {
    const auto& model = context.model();
    const QString entity = BLEDevice::entityName;
    const int date = indexOf(model, entity, "dateBLE"), id = indexOf(model, entity, "idBLE"),
              name = indexOf(model, entity, "nameBLE"), tracked = indexOf(model, entity, "isTrackedBLE"),
              rssi = indexOf(model, entity, "rssiBLE"), kind = indexOf(model, entity, "kindBLE");
    FetchRequest request(entity);
    request.sortDescriptors.push_back({QStringLiteral("dateBLE"), false});
    Records<SaveBLE> read;
    const Status fetched = context.fetchEach(request, [&](const ManagedObject& object) {
        const QVariant when = object.value(date);
        if (!when.isValid()) return;
        const qint64 ms = when.toDateTime().toMSecsSinceEpoch();
        SaveBLE record;
        record.scannerDataBLE = dateKey(ms);
        record.dateScannerBLE = when.toDateTime();
        if (const QVariant uuid = object.value(id); uuid.isValid()) record.idScannerBLE = uuid.value<QUuid>();
        record.nameScannerBLE = optionalText(object.value(name));
        record.isTrackedBLE = object.value(tracked).toBool();
        if (const QVariant strongest = object.value(rssi); strongest.isValid())
            record.rssiScannerBLE = int(strongest.toDouble());
        record.kindScannerBLE = optionalText(object.value(kind));
        read.add(std::move(record), ms);
    });
    if (!fetched) return fetched.error();
    return read;
}

// What each scan of the kind kept about itself, by date.
Result<QHash<qint64, ScanContext>> readPlaces(ManagedObjectContext& context, ScanKind kind) {
    const int date = indexOf(context.model(), ScanPlace::entityName, "dateScan");
    FetchRequest request(ScanPlace::entityName);
    request.predicate = FetchRequest::Predicate{QStringLiteral("kindScan"), toString(kind)};
    request.sortDescriptors.push_back({QStringLiteral("dateScan"), true});
    QHash<qint64, ScanContext> places;
    const Status fetched = context.fetchEach(request, [&](const ManagedObject& object) {
        const QVariant when = object.value(date);
        // The first row of a date is the scan's own; a later one would be a second writer.
        if (when.isValid()) places.insert(when.toDateTime().toMSecsSinceEpoch(), ScanPlace::contextOf(object));
    });
    if (!fetched) return fetched.error();
    return places;
}

ReportHost hostOf(const SaveWifi& record, bool own, const QSet<QString>& fresh) {
    ReportHost host;
    host.own = own;
    host.name = record.nameScanner;
    host.ip = record.ipScannerWifi;
    host.mac = record.macScannerWifi;
    host.maker = record.brandScannerWifi;
    const auto key = wifiHostKey(record.macScannerWifi, record.ipScannerWifi);
    host.isNew = key && fresh.contains(*key);
    if (record.cameraScannerWifi) host.camera = CameraVerdict::fromStoredText(*record.cameraScannerWifi);
    return host;
}

ReportDevice deviceOf(const SaveBLE& record, bool own) {
    ReportDevice device;
    device.own = own;
    device.id = record.idScannerBLE;
    device.name = record.nameScannerBLE;
    device.strongestRssi = record.rssiScannerBLE;
    if (record.kindScannerBLE) device.verdict = DeviceVerdict::fromStoredText(*record.kindScannerBLE);
    return device;
}

ReportScan wifiScan(const std::vector<SaveWifi>& records, qint64 ms) {
    ReportScan scan;
    scan.kind = ReportScanKind::wifi;
    scan.date = QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc());
    const QString key = dateKey(ms);
    const auto split = splitScan(records, key);
    const QSet<QString> fresh = newHostKeysOfScan(records, key);
    for (const auto& record : split.tracked)
        scan.hosts.push_back(hostOf(record, true, fresh));
    for (const auto& record : split.suspicious)
        scan.hosts.push_back(hostOf(record, false, fresh));
    for (const auto& record : records) {
        if (record.scannerDataWifi == key && record.networkScannerWifi) {
            scan.subnet = record.networkScannerWifi;
            break;
        }
    }
    return scan;
}

ReportScan bleScan(const std::vector<SaveBLE>& records, qint64 ms) {
    ReportScan scan;
    scan.kind = ReportScanKind::ble;
    scan.date = QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc());
    const auto split = splitScan(records, dateKey(ms));
    // A record without identifier only says that the scan heard no one else.
    for (const auto& record : split.tracked)
        if (record.idScannerBLE) scan.devices.push_back(deviceOf(record, true));
    for (const auto& record : split.suspicious)
        if (record.idScannerBLE) scan.devices.push_back(deviceOf(record, false));
    return scan;
}

} // namespace

Result<ReportReader> ReportReader::of(CoreDataManager& store) {
    if (auto loaded = store.loadStore(); !loaded) return loaded.error();
    return ReportReader(store.persistentContainer());
}

template <class Choose> Result<std::vector<ReportScan>> ReportReader::read(ScanKind kind, Choose choose) {
    auto made = container_.newConfinedContext();
    if (!made) return made.error();
    ManagedObjectContext& context = **made;
    auto places = readPlaces(context, kind);
    if (!places) return places.error();
    std::vector<ReportScan> scans;
    if (kind == ScanKind::wifi) {
        auto read = readWiFi(context);
        if (!read) return read.error();
        for (qint64 ms : choose(read->dates))
            scans.push_back(wifiScan(read->records, ms));
    } else {
        auto read = readBle(context);
        if (!read) return read.error();
        for (qint64 ms : choose(read->dates))
            scans.push_back(bleScan(read->records, ms));
    }
    for (ReportScan& scan : scans) {
        const auto place = places->constFind(scan.date.toMSecsSinceEpoch());
        if (place != places->constEnd()) scan.context = *place;
    }
    return scans;
}

Result<std::optional<ReportScan>> ReportReader::newest(ScanKind kind) {
    auto scans = read(kind, [](const std::vector<qint64>& dates) {
        return dates.empty() ? std::vector<qint64>{} : std::vector<qint64>{dates.front()};
    });
    if (!scans) return scans.error();
    if (scans->empty()) return std::optional<ReportScan>();
    return std::optional(std::move(scans->front()));
}

Result<std::optional<ReportScan>> ReportReader::at(ScanKind kind, const QDateTime& date) {
    const qint64 wanted = date.toMSecsSinceEpoch();
    auto scans = read(kind, [wanted](const std::vector<qint64>& dates) {
        return std::find(dates.begin(), dates.end(), wanted) == dates.end() ? std::vector<qint64>{}
                                                                            : std::vector<qint64>{wanted};
    });
    if (!scans) return scans.error();
    if (scans->empty()) return std::optional<ReportScan>();
    return std::optional(std::move(scans->front()));
}

Result<std::vector<ReportScan>> ReportReader::between(ScanKind kind, const QDateTime& from, const QDateTime& until) {
    const qint64 first = from.toMSecsSinceEpoch(), end = until.toMSecsSinceEpoch();
    return read(kind, [first, end](const std::vector<qint64>& dates) {
        std::vector<qint64> chosen;
        for (auto it = dates.rbegin(); it != dates.rend(); ++it)
            if (*it >= first && *it < end) chosen.push_back(*it);
        return chosen;
    });
}

} // namespace lumivex
