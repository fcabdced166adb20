// Usage: store_delete_bench [records ...]   (default: 10000 100000 1000000)
// Deleting one stored scan, as the scan's details do, from a Wi-Fi history of each size
// (scans of 25 hosts, ten minutes apart, with hardware address and network, so that both
// of the kind's indexes are full, and the place of each scan). For each size it prints, on
// different scans of the same store, alternating:
//   - deleteRecords: one DELETE on the date index and one of the scan's place on the
//     (kind, date) index, in one transaction;
//   - the previous way: every record of the kind fetched into the main context, those of the
//     scan deleted one by one, saved (what deleteRecords did before; it left the place);
// each the median and max wall time with the median CPU time of the whole process, and the
// records left checked. Then the same pinned to core 0 (like `taskset -c 0`).
// Not measured: the history screen's reload after the delete, a real disk's flush (the
// temporary folder may be in a page cache that never waits), Bluetooth records (their table
// is left empty: a delete of one kind does not touch the other).
#include "BenchSupport.h"
#include "Support/HistoryBenchSupport.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace lumivex;
using namespace lumivex::bench;

namespace {

constexpr int perScan = 25;

QDateTime scanDate(const QDateTime& start, int scan) {
    return start.addSecs(qint64(scan) * 600);
}

// Writes Wi-Fi records from the `written`th on until `records` have been written, 5,000 to a
// transaction, with the place of each scan.
void writeUpTo(CoreDataManager& store, const QDateTime& start, int& written, int records) {
    ManagedObjectContext& context = store.context();
    for (int i = written; i < records; ++i) {
        WiFiDevice wifi(context.insertNewObject(WiFiDevice::entityName));
        wifi.setIpWiFi(QStringLiteral("192.168.1.%1").arg(i % perScan + 1));
        wifi.setDateWiFi(scanDate(start, i / perScan));
        wifi.setNameWiFi(i % 7 ? std::optional(QStringLiteral("host-%1.lan").arg(i % perScan)) : std::nullopt);
        wifi.setIsTrackedWiFi(i % perScan < 2);
        wifi.setMacWiFi(QStringLiteral("44:47:CC:00:00:%1").arg(i % perScan, 2, 16, QLatin1Char('0')));
        wifi.setNetworkWiFi(QStringLiteral("192.168.1.0/24"));
        if (i % perScan == 0) {
            ScanPlace place(context.insertNewObject(ScanPlace::entityName));
            place.setKindScan(ScanKind::wifi);
            place.setDateScan(scanDate(start, i / perScan));
            ScanContext where = ScanContext::now(scanDate(start, i / perScan));
            where.latitude = 52.52;
            where.longitude = 13.40;
            where.gatewayMac = QStringLiteral("44:47:CC:00:00:01");
            place.setContext(where);
        }
        if (i % 5000 == 4999 && !store.saveContext()) qFatal("The benchmark's store refused its records");
    }
    if (!store.saveContext()) qFatal("The benchmark's store refused its records");
    written = std::max(written, records);
}

std::int64_t storedRecords(CoreDataManager& store) {
    std::int64_t count = 0;
    FetchRequest request(WiFiDevice::entityName);
    if (!store.context().fetchEach(request, [&](const ManagedObject&) { ++count; }))
        qFatal("The benchmark's store could not be read");
    return count;
}

// The way deleteRecords worked before: every record read, the scan's deleted one by one.
void deleteThePreviousWay(CoreDataManager& store, const QDateTime& from, const QDateTime& until) {
    ManagedObjectContext& context = store.context();
    auto objects = context.fetch(FetchRequest(WiFiDevice::entityName));
    if (!objects) qFatal("The benchmark's store could not be read");
    for (const auto& object : *objects) {
        const QDateTime date = object->value(QStringLiteral("dateWiFi")).toDateTime();
        if (date.isValid() && date >= from && date < until) context.deleteObject(object);
    }
    if (!store.saveContext()) qFatal("The benchmark's store refused the deletion");
}

struct Figures {
    std::vector<double> wall, cpu;
    void print(const char* name, int records) const {
        std::printf("  %-30s median %8.2f ms   max %8.2f ms   cpu median %8.2f ms   (%d records, %zu runs)\n", name,
                    median(wall), *std::max_element(wall.begin(), wall.end()), median(cpu), records, wall.size());
    }
};

} // namespace

int main(int argc, char** argv) {
    const bool pinned = pinIfAsked(argc, argv);
    QCoreApplication app(argc, argv);
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty()) sizes = {10000, 100000, 1000000};
    std::printf("%s, %d core(s) allowed\n", pinned ? "Pinned to core 0" : "Not pinned", allowedCores());

    QTemporaryDir dir;
    CoreDataManager store(dir.filePath(QStringLiteral("Korvanta.sqlite")));
    const QDateTime start = QDateTime::currentDateTimeUtc().addDays(-365);
    int written = 0, deleted = 0;
    int nextScan = 1; // scans deleted so far go from the oldest up, every other one
    for (const int size : sizes) {
        const auto fillStart = Clock::now();
        writeUpTo(store, start, written, size + deleted);
        const std::int64_t before = storedRecords(store);
        std::printf("%lld Wi-Fi records (filled in %.0f ms)\n", static_cast<long long>(before),
                    ms(Clock::now() - fillStart));
        // The previous way reads every record: fewer runs where that takes seconds.
        const int runs = size >= 1000000 ? 3 : 7;
        Figures ours, previous;
        for (int run = 0; run < runs; ++run) {
            for (Figures* figures : {&ours, &previous}) {
                const QDateTime from = scanDate(start, nextScan);
                nextScan += 2;
                Stopwatch watch;
                if (figures == &ours)
                    store.deleteRecords(WiFiDevice::entityName, from, from.addSecs(600));
                else
                    deleteThePreviousWay(store, from, from.addSecs(600));
                figures->wall.push_back(watch.wallSeconds() * 1000.0);
                figures->cpu.push_back(watch.cpuSeconds() * 1000.0);
            }
        }
        const std::int64_t after = storedRecords(store);
        if (after != before - std::int64_t(2 * runs * perScan))
            std::printf("  (!) %lld records left, expected %lld\n", static_cast<long long>(after),
                        static_cast<long long>(before - 2 * runs * perScan));
        deleted += 2 * runs * perScan;
        ours.print("deleteRecords (one scan)", size);
        previous.print("previous way (read all)", size);
    }
    return pinned ? 0 : runPinnedCopy(argc, argv);
}
