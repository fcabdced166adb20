// Usage: store_bench [records=100000]
// Builds a store in a temporary folder and prints:
//   - fetchWiFiHistory / fetchBLEHistory: call to completion on the main queue (median, max)
//   - saveWiFiRecord: single-record saves (each its own transaction) per second, beside the
//     same rows saved through plain SQLite (same schema and settings; and the bare table
//     without the history indexes), rounds alternating; then where a save's time goes: the
//     object graph, preparing the transaction's statements, the pages each commit appends
//   - DeviceRepository::fetchAll with 50 tracked devices from the main thread (median)
// each with the CPU time of the whole process beside the wall time; then runs again in a
// copy of itself pinned to core 0 (like `taskset -c 0`).
// Not measured: a real disk's flush (the temporary folder may be in memory), and reads
// while another process writes the same file.
#include "BenchSupport.h"
#include "Support/HistoryBenchSupport.h"

#include "Manager/CoreData/DeviceRepository.h"
#include "Manager/CoreData/WiFiDevice.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

using namespace lumivex;
using namespace lumivex::bench;

namespace {

template <class Fetch> void timeFetch(const char* name, Fetch fetch, int expected) {
    std::vector<double> times, cpu;
    for (int rep = 0; rep < 15; ++rep) {
        const double cpuStart = cpuMs();
        QEventLoop loop;
        std::size_t got = 0;
        const auto begin = Clock::now();
        Clock::time_point end;
        fetch([&](std::size_t count) {
            end = Clock::now();
            got = count;
            loop.quit();
        });
        loop.exec();
        if (int(got) != expected) std::printf("  (!) %s returned %zu records, expected %d\n", name, got, expected);
        times.push_back(ms(end - begin));
        cpu.push_back(cpuMs() - cpuStart);
    }
    std::printf("%-34s median %7.1f ms   max %7.1f ms   cpu median %7.1f ms   (%d records, 15 runs)\n", name,
                median(times), *std::max_element(times.begin(), times.end()), median(cpu), expected);
}

// Plain SQLite with the store's settings (WAL, synchronous=NORMAL): one prepared INSERT,
// reused, in autocommit, as a program written straight against SQLite would save one record
// at a time. On a file with the store's own schema (`indexed`: the table and its two history
// indexes), or with the bare table alone, which shows what the indexes cost.
class PlainSqlite {
  public:
    PlainSqlite(const QString& path, bool indexed) {
        if (indexed && !CoreDataManager(path).loadStore()) qFatal("The peer's file could not be made");
        if (sqlite3_open_v2(path.toUtf8().constData(), &db_,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
            qFatal("The peer's file could not be opened");
        sqlite3_busy_timeout(db_, 5000);
        sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        if (!indexed)
            sqlite3_exec(db_,
                         R"(CREATE TABLE "WiFiDevice" ("pk" INTEGER PRIMARY KEY, "dateWiFi" INTEGER, "ipWiFi" TEXT,)"
                         R"( "nameWiFi" TEXT, "isTrackedWiFi" INTEGER, "macWiFi" TEXT, "networkWiFi" TEXT,)"
                         R"( "cameraWiFi" TEXT, "brandWiFi" TEXT))",
                         nullptr, nullptr, nullptr);
        const char* sql = R"(INSERT INTO "WiFiDevice" ("dateWiFi", "ipWiFi", "nameWiFi", "isTrackedWiFi", "macWiFi",)"
                          R"( "networkWiFi", "cameraWiFi", "brandWiFi") VALUES (?, ?, ?, ?, ?, ?, ?, ?))";
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &insert_, nullptr) != SQLITE_OK)
            qFatal("The peer's insert could not be prepared");
    }
    ~PlainSqlite() {
        sqlite3_finalize(insert_);
        sqlite3_close_v2(db_);
    }
    void save(const QString& ip, const QString& name, bool tracked, const QDateTime& date) {
        const QByteArray ipBytes = ip.toUtf8(), nameBytes = name.toUtf8();
        sqlite3_bind_int64(insert_, 1, date.toMSecsSinceEpoch());
        sqlite3_bind_text(insert_, 2, ipBytes.constData(), int(ipBytes.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert_, 3, nameBytes.constData(), int(nameBytes.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(insert_, 4, tracked ? 1 : 0);
        for (int i = 5; i <= 8; ++i)
            sqlite3_bind_null(insert_, i);
        if (sqlite3_step(insert_) != SQLITE_DONE) qFatal("The peer's insert failed");
        sqlite3_reset(insert_);
    }
    // The pages one save appends to the WAL (each a frame of a full page), over `saves` saves.
    double framesPerSave(int saves, const QDateTime& date) {
        int frames = 0;
        sqlite3_wal_hook(
            db_,
            [](void* counted, sqlite3*, const char*, int inWal) {
                *static_cast<int*>(counted) = inWal;
                return SQLITE_OK;
            },
            &frames);
        sqlite3_exec(db_, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
        for (int i = 0; i < saves; ++i)
            save(QStringLiteral("10.2.0.%1").arg(i), QStringLiteral("host"), false, date);
        sqlite3_wal_autocheckpoint(db_, 1000); // the default again, which replaces the hook
        return double(frames) / saves;
    }
    // Preparing what a save runs besides its INSERT (BEGIN IMMEDIATE and COMMIT) afresh, as
    // sqlite3_exec does: microseconds per save.
    double preparingTransactionUs(int saves) {
        bench::Stopwatch watch;
        for (int i = 0; i < saves; ++i)
            for (const char* sql : {"BEGIN IMMEDIATE", "COMMIT"}) {
                sqlite3_stmt* statement = nullptr;
                sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr);
                sqlite3_finalize(statement);
            }
        return watch.cpuSeconds() * 1e6 / saves;
    }

  private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
};

// Single-record saves, ours against plain SQLite, each into a new file of its own, in
// alternating rounds so that both see the same load on the machine.
void compareSaves(const QTemporaryDir& dir) {
    constexpr int rounds = 10, perRound = 500;
    CoreDataManager ours(dir.filePath(QStringLiteral("Saves.sqlite")));
    if (!ours.loadStore()) qFatal("The benchmark's save store could not be opened");
    PlainSqlite peer(dir.filePath(QStringLiteral("Plain.sqlite")), true);
    PlainSqlite bare(dir.filePath(QStringLiteral("Bare.sqlite")), false);
    const QDateTime scan = QDateTime::currentDateTimeUtc();
    double oursWall = 0, oursCpu = 0, peerWall = 0, peerCpu = 0, bareWall = 0, bareCpu = 0;
    for (int round = 0; round < rounds; ++round) {
        bench::Stopwatch watch;
        for (int i = round * perRound; i < (round + 1) * perRound; ++i)
            if (!ours.saveWiFiRecord(QStringLiteral("10.1.%1.%2").arg(i / 250).arg(i % 250), QStringLiteral("host"),
                                     false, scan)
                     .saved)
                qFatal("The benchmark's store refused a save");
        oursWall += watch.wallSeconds();
        oursCpu += watch.cpuSeconds();
        watch.restart();
        for (int i = round * perRound; i < (round + 1) * perRound; ++i)
            peer.save(QStringLiteral("10.1.%1.%2").arg(i / 250).arg(i % 250), QStringLiteral("host"), false, scan);
        peerWall += watch.wallSeconds();
        peerCpu += watch.cpuSeconds();
        watch.restart();
        for (int i = round * perRound; i < (round + 1) * perRound; ++i)
            bare.save(QStringLiteral("10.1.%1.%2").arg(i / 250).arg(i % 250), QStringLiteral("host"), false, scan);
        bareWall += watch.wallSeconds();
        bareCpu += watch.cpuSeconds();
    }
    constexpr int saves = rounds * perRound;
    std::printf("%-34s %7.0f saves/s   (%d saves, %.1f us each, cpu %.1f us each)\n",
                "saveWiFiRecord (own transaction)", saves / oursWall, saves, oursWall * 1e6 / saves,
                oursCpu * 1e6 / saves);
    std::printf("%-34s %7.0f saves/s   (%d saves, %.1f us each, cpu %.1f us each)\n",
                "plain SQLite (autocommit insert)", saves / peerWall, saves, peerWall * 1e6 / saves,
                peerCpu * 1e6 / saves);
    std::printf("%-34s %7.0f saves/s   (%d saves, %.1f us each, cpu %.1f us each)\n",
                "plain SQLite, table without indexes", saves / bareWall, saves, bareWall * 1e6 / saves,
                bareCpu * 1e6 / saves);
    std::printf("%-34s %7.2fx wall   %7.2fx cpu   (against the table alone: %.2fx wall, %.2fx cpu)\n",
                "ours against plain SQLite", peerWall / oursWall, peerCpu / oursCpu, bareWall / oursWall,
                bareCpu / oursCpu);

    // Where a save's time goes, piece by piece (untimed above).
    constexpr int split = 2000;
    bench::Stopwatch graph;
    ManagedObjectContext& context = ours.context();
    for (int i = 0; i < split; ++i) {
        WiFiDevice record(context.insertNewObject(WiFiDevice::entityName));
        record.setIpWiFi(QStringLiteral("10.3.%1.%2").arg(i / 250).arg(i % 250));
        record.setDateWiFi(scan);
        record.setNameWiFi(QStringLiteral("host"));
        record.setIsTrackedWiFi(false);
        record.setMacWiFi(std::nullopt);
        record.setNetworkWiFi(std::nullopt);
        record.setBrandWiFi(std::nullopt);
    }
    const double graphUs = graph.cpuSeconds() * 1e6 / split;
    context.rollback();
    std::printf("  split: object graph (record made and set, not saved)  cpu %5.1f us per save\n", graphUs);
    std::printf("  split: BEGIN IMMEDIATE + COMMIT prepared afresh      cpu %5.1f us per save "
                "(ours now runs them prepared once)\n",
                peer.preparingTransactionUs(split));
    std::printf("  split: WAL pages appended per save: %.2f with the store's schema, %.2f for the table alone "
                "(no fsync per save: WAL with synchronous=NORMAL, fsync at checkpoints only)\n",
                peer.framesPerSave(split, scan), bare.framesPerSave(split, scan));
}

} // namespace

int main(int argc, char** argv) {
    const bool pinned = bench::pinIfAsked(argc, argv);
    QCoreApplication app(argc, argv);
    const int records = argc > 1 ? std::atoi(argv[1]) : 100000;
    std::printf("%s, %d core(s) allowed\n", pinned ? "Pinned to core 0" : "Not pinned", bench::allowedCores());
    QTemporaryDir dir;
    CoreDataManager store(dir.filePath(QStringLiteral("Korvanta.sqlite")));

    const auto fillStart = Clock::now();
    fillHistory(store, records, false);
    std::printf("filled %d Wi-Fi and %d Bluetooth records in %.0f ms\n", records, records,
                ms(Clock::now() - fillStart));

    timeFetch(
        "fetchWiFiHistory (call->main)",
        [&](auto done) {
            store.fetchWiFiHistory([done](Result<std::vector<SaveWifi>> r) { done(r ? r->size() : 0); });
        },
        records);
    timeFetch(
        "fetchBLEHistory (call->main)",
        [&](auto done) { store.fetchBLEHistory([done](Result<std::vector<SaveBLE>> r) { done(r ? r->size() : 0); }); },
        records);

    compareSaves(dir);

    DeviceRepository repository(store);
    for (int i = 0; i < 50; ++i)
        if (!repository.create(Device(QUuid::createUuid(), QStringLiteral("Tracked %1").arg(i), std::nullopt,
                                      Location{52.0 + i, 13.0})))
            qFatal("The benchmark's store refused a tracked device");
    std::vector<double> fetchTimes;
    bench::Stopwatch fetchWatch;
    for (int i = 0; i < 3000; ++i) {
        const auto begin = Clock::now();
        const auto devices = repository.fetchAll();
        fetchTimes.push_back(std::chrono::duration<double, std::micro>(Clock::now() - begin).count());
        if (devices.size() != 50) std::printf("  (!) fetchAll returned %zu devices\n", devices.size());
    }
    const double fetchCpu = fetchWatch.cpuSeconds();
    std::sort(fetchTimes.begin(), fetchTimes.end());
    std::printf("%-34s median %7.1f us   p90 %7.1f us   cpu %7.1f us each   (50 devices, 3000 calls)\n",
                "DeviceRepository::fetchAll", fetchTimes[fetchTimes.size() / 2], fetchTimes[fetchTimes.size() * 9 / 10],
                fetchCpu * 1e6 / 3000);
    return pinned ? 0 : bench::runPinnedCopy(argc, argv);
}
