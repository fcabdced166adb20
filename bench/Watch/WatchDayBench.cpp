// A simulated day of the watch for trackers at 200 devices per scan: a 30-second scan every
// 5 minutes (288 scans), each hearing 200 devices for its whole window (15 advertisements
// each), through the same code the app and lumivex-scan run: the session's intake of every
// advertisement, the kinds table, the linking of trackers, the store and the rule.
//
// Two days are played, on stores of their own: a crowded one (every device a tracker, half
// of them new at every scan: a train station all day) and an ordinary one (20 trackers among
// the 200: neighbours, colleagues, a few passing). Each reports the CPU time per scan (mean
// and worst), the share of one core averaged over the day, and the store's growth; the peer
// is the same day's sightings kept one row per tracker per scan (no stays), measured on
// the same SQLite. Then the same run again pinned to one core.
//
// Not measured: the radio itself (BlueZ and its D-Bus traffic: each advertisement reaches us
// as a D-Bus signal, which costs the system bus and the parsing in BluezCentralManager), the
// position and network look-ups, and the desktop notification. The resident memory of
// lumivex-scan watch is measured by watch-rss.sh on the real program.
#include "BenchSupport.h"

#include "Manager/Watch/WatchEngine.h"
#include "Manager/Watch/WatchSession.h"
#include "Platform/Bluetooth/CentralManager.h"
#include "Platform/Core/VirtualScheduler.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <random>

using namespace lumivex;

namespace {

// A radio that only keeps the session's calls: the bench hands it the advertisements itself.
class QuietRadio final : public CentralManager {
  public:
    CentralManagerState state() const override { return CentralManagerState::poweredOn; }
    void scanForPeripherals() override { scanning_ = true; }
    void stopScan() override { scanning_ = false; }
    bool isScanning() const override { return scanning_; }
    void connect(const RadioPeripheral&) override {}

  private:
    bool scanning_ = false;
};

struct Device {
    RadioPeripheral peripheral;
    int rssi;
};

std::shared_ptr<const AdvertisementData> findMy(std::mt19937& random) {
    AdvertisementData data;
    QByteArray frame = QByteArray::fromHex("121910");
    for (int i = 0; i < 22; ++i)
        frame += char(random());
    frame += QByteArray::fromHex("0100");
    data.manufacturerData[0x004C] = frame;
    return std::make_shared<const AdvertisementData>(data);
}

std::shared_ptr<const AdvertisementData> otherDevice(std::mt19937& random, int i) {
    AdvertisementData data;
    switch (i % 4) {
    case 0: // a phone's nearby frames
        data.manufacturerData[0x004C] = QByteArray::fromHex("1005") + QByteArray(5, char(random()));
        break;
    case 1: // earbuds with Fast Pair
        data.serviceData[QStringLiteral("0000fe2c-0000-1000-8000-00805f9b34fb")] = QByteArray::fromHex("00f00a");
        break;
    case 2: // a watch
        data.manufacturerData[0x0075] = QByteArray(12, char(random()));
        break;
    default: // a sensor
        data.serviceUuids << QStringLiteral("0000181a-0000-1000-8000-00805f9b34fb");
        break;
    }
    return std::make_shared<const AdvertisementData>(data);
}

qint64 storeBytes(const QString& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.toUtf8().constData(), &db) == SQLITE_OK)
        sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return QFileInfo(path).size() + QFileInfo(path + QStringLiteral("-wal")).size();
}

struct DayFigures {
    double meanCpuMs = 0, worstCpuMs = 0, meanWallMs = 0, coreShare = 0;
    qint64 growthBytes = 0, peerGrowthBytes = 0;
    qint64 sightings = 0, alerts = 0;
};

DayFigures playDay(int trackers, int passingTrackers, const QString& folder) {
    const int devices = 200, scans = 288, advertisementsPerDevice = 15;
    std::mt19937 random(28);
    const QString path = QDir(folder).filePath(QStringLiteral("day-%1.sqlite").arg(trackers));
    auto store = SightingStore::open(path, {});
    if (!store) {
        std::fprintf(stderr, "store: %s\n", qPrintable(store.error().description()));
        std::exit(1);
    }
    const qint64 before = storeBytes(path);

    auto clock = std::make_shared<VirtualScheduler>();
    Scheduler::install(clock);
    const QDateTime start = QDateTime::fromString(QStringLiteral("2026-03-02T00:00:00Z"), Qt::ISODate);
    WatchEngine engine(**store, nullptr);
    // The machine moves between three networks over the day.
    auto places = WatchPlaceSource::scripted([&] {
        const int hour = int(clock->now() / 3600);
        const int n = hour < 8 ? 1 : hour < 17 ? 2 : hour < 18 ? 3 : 1;
        return WatchPlace{std::nullopt, QStringLiteral("aa:bb:cc:00:00:0%1 10.0.%1.0/24").arg(n)};
    });
    QuietRadio* radio = nullptr;
    WatchSession session(
        Scheduler::main(),
        [&](CentralManagerDelegate&) {
            auto made = std::make_unique<QuietRadio>();
            radio = made.get();
            return made;
        },
        engine, *places, WatchSession::Options{}, [&] { return start.addMSecs(qint64(clock->now() * 1000)); });
    DayFigures figures;
    session.onAlert([&](const WatchAlert&) { ++figures.alerts; });

    std::vector<Device> staying;
    for (int i = 0; i < devices - passingTrackers; ++i) {
        const bool tracker = i < trackers - passingTrackers;
        staying.push_back(
            {RadioPeripheral{QUuid::createUuid(), std::nullopt, tracker ? findMy(random) : otherDevice(random, i)},
             -60 - int(random() % 30)});
    }
    // The peer: the same sightings, one row per tracker per scan.
    sqlite3* peer = nullptr;
    const QString peerPath = QDir(folder).filePath(QStringLiteral("peer-%1.sqlite").arg(trackers));
    sqlite3_open(peerPath.toUtf8().constData(), &peer);
    sqlite3_exec(peer,
                 "PRAGMA journal_mode=WAL; CREATE TABLE s (pk INTEGER PRIMARY KEY, tracker INTEGER, at INTEGER, "
                 "separated INTEGER, rssi INTEGER, latitude REAL, longitude REAL, accuracy REAL, network TEXT); "
                 "CREATE INDEX s_tracker ON s (tracker, at); CREATE INDEX s_at ON s (at);",
                 nullptr, nullptr, nullptr);
    const qint64 peerBefore = storeBytes(peerPath);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(peer, "INSERT INTO s (tracker, at, separated, rssi, network) VALUES (?, ?, 1, ?, ?)", -1,
                       &insert, nullptr);

    double cpuTotal = 0, wallTotal = 0;
    qint64 nextPeerTracker = 1000000;
    for (int scan = 0; scan < scans; ++scan) {
        std::vector<Device> heard = staying;
        for (int i = 0; i < passingTrackers; ++i)
            heard.push_back({RadioPeripheral{QUuid::createUuid(), std::nullopt, findMy(random)}, -80});
        bench::Stopwatch watch;
        bool done = false;
        session.scanOnce([&] { done = true; });
        for (int a = 0; a < advertisementsPerDevice; ++a)
            for (const auto& d : heard)
                session.centralManagerDidDiscover(*radio, d.peripheral, d.rssi - a % 3);
        clock->advance(WatchSession::Options{}.window);
        const double cpu = watch.cpuSeconds(), wall = watch.wallSeconds();
        cpuTotal += cpu;
        wallTotal += wall;
        figures.worstCpuMs = std::max(figures.worstCpuMs, cpu * 1000);
        if (!done) std::fprintf(stderr, "scan %d did not finish\n", scan);
        clock->advance(WatchSession::Options{}.interval - WatchSession::Options{}.window);

        sqlite3_exec(peer, "BEGIN", nullptr, nullptr, nullptr);
        for (int t = 0; t < trackers; ++t) {
            sqlite3_bind_int64(insert, 1, t < trackers - passingTrackers ? t : nextPeerTracker++);
            sqlite3_bind_int64(insert, 2, start.toMSecsSinceEpoch() + qint64(scan) * 300000);
            sqlite3_bind_int(insert, 3, -70);
            sqlite3_bind_text(insert, 4, "aa:bb:cc:00:00:01 10.0.1.0/24", -1, SQLITE_STATIC);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_exec(peer, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(insert);
    sqlite3_close(peer);
    session.stop();
    Scheduler::install(nullptr);

    figures.meanCpuMs = cpuTotal / scans * 1000;
    figures.meanWallMs = wallTotal / scans * 1000;
    figures.coreShare = cpuTotal / 86400.0;
    figures.sightings = (*store)->sightingCount().valueOr(-1);
    store->reset();
    figures.growthBytes = storeBytes(path) - before;
    figures.peerGrowthBytes = storeBytes(peerPath) - peerBefore;
    return figures;
}

void report(const char* name, const DayFigures& f) {
    std::printf("%-34s cpu/scan mean %7.2f ms (wall %7.2f ms), worst %7.2f ms; %.4f %% of one core over the day\n",
                name, f.meanCpuMs, f.meanWallMs, f.worstCpuMs, f.coreShare * 100);
    std::printf("%-34s store +%.2f MB/day (%lld stays; one row per scan instead: +%.2f MB/day); %lld alerts\n", "",
                f.growthBytes / 1e6, static_cast<long long>(f.sightings), f.peerGrowthBytes / 1e6,
                static_cast<long long>(f.alerts));
}

} // namespace

int main(int argc, char** argv) {
    const bool pinned = bench::pinIfAsked(argc, argv);
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    std::printf("watch day bench (%s, %d core%s allowed)\n", pinned ? "pinned to core 0" : "unpinned",
                bench::allowedCores(), bench::allowedCores() == 1 ? "" : "s");
    report("crowded: 200 trackers, 100 passing", playDay(200, 100, folder.path()));
    report("ordinary: 20 trackers, 5 passing", playDay(20, 5, folder.path()));
    std::printf("targets: under 1 %% of one core averaged over the day, under 5 MB of store per day\n");
    if (!pinned) return bench::runPinnedCopy(argc, argv);
    return 0;
}
