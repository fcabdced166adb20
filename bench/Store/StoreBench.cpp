// Usage: store_bench [records=100000]
// Builds a store in a temporary folder and prints:
//   - fetchWiFiHistory / fetchBLEHistory: call to completion on the main queue (median, max)
//   - saveWiFiRecord: single-record saves (each its own transaction) per second
//   - DeviceRepository::fetchAll with 50 tracked devices from the main thread (median)
// each with the CPU time of the whole process beside the wall time; then runs again in a
// copy of itself pinned to core 0 (like `taskset -c 0`).
// Not measured: a real disk's flush (the temporary folder may be in memory), and reads
// while another process writes the same file.
#include "BenchSupport.h"
#include "Support/HistoryBenchSupport.h"

#include "Manager/CoreData/DeviceRepository.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QTemporaryDir>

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

    constexpr int saves = 5000;
    const QDateTime scan = QDateTime::currentDateTimeUtc();
    bench::Stopwatch saveWatch;
    for (int i = 0; i < saves; ++i)
        store.saveWiFiRecord(QStringLiteral("10.1.%1.%2").arg(i / 250).arg(i % 250), QStringLiteral("host"), false,
                             scan);
    const double saveMs = saveWatch.wallSeconds() * 1000.0;
    std::printf("%-34s %7.0f saves/s   (%d saves, %.1f us each, cpu %.1f us each)\n",
                "saveWiFiRecord (own transaction)", saves / (saveMs / 1000.0), saves, saveMs * 1000.0 / saves,
                saveWatch.cpuSeconds() * 1e6 / saves);

    DeviceRepository repository(store);
    for (int i = 0; i < 50; ++i)
        (void)repository.create(
            Device(QUuid::createUuid(), QStringLiteral("Tracked %1").arg(i), std::nullopt, Location{52.0 + i, 13.0}));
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
