// Advertisements per second through radio callback -> merge -> tracked devices -> publish,
// all on the main thread, with the tracked-device store (SQLite in a temporary folder)
// behind it. Runs every scenario twice: as the machine schedules it, then again in a copy
// of itself pinned to core 0 (like `taskset -c 0`). Each line gives the rate by wall time
// and the CPU time of the whole process per advertisement (every thread, the store's
// included), which holds still when other work shares the machine.
//
//   build/bench/Bluetooth/bench_bluetooth_chain [advertisements per scenario, default 200000]
//
// Exits non-zero when a target is missed in either run: >= 20,000 advertisements/s with no
// tracked devices, >= 2,000/s with 20 tracked.
//
// Not measured: how the radio delivers advertisements (BlueZ over D-Bus), the screens that
// subscribe to the list, and the store file's flush to a real disk (the temporary folder may
// be in memory).

#include "BenchSupport.h"

#include "Manager/Bluetooth/DeviceManager.h"
#include "Manager/CoreData/CoreDataManager.h"
#include "Manager/CoreData/DeviceRepository.h"

#include "Platform/Bluetooth/SimulatedCentralManager.h"
#include "Platform/Core/VirtualScheduler.h"
#include "Platform/Location/FixedLocationService.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

using namespace lumivex;

namespace {

double run(const char* title, int heardCount, int trackedCount, int trackedHeard, long advertisements,
           bool moving = false) {
    QTemporaryDir dir;
    CoreDataManager store(dir.filePath(QStringLiteral("Korvanta.sqlite")));
    auto clock = std::make_shared<VirtualScheduler>();
    Scheduler::install(clock);

    std::vector<RadioPeripheral> heard;
    for (int i = 0; i < heardCount; ++i)
        heard.push_back(
            {QUuid::createUuid(), i % 5 == 0 ? std::nullopt : std::optional(QStringLiteral("Device %1").arg(i))});

    auto repository = std::make_shared<DeviceRepository>(store);
    for (int i = 0; i < trackedCount; ++i) {
        // The first `trackedHeard` tracked devices are among the heard ones.
        const QUuid id = i < trackedHeard ? heard[std::size_t(i * (heardCount / std::max(trackedHeard, 1)))].identifier
                                          : QUuid::createUuid();
        (void)repository->create(Device(id, QStringLiteral("Tracked %1").arg(i), std::nullopt, Location{1, 2}));
    }
    auto position = std::make_shared<FixedLocationService>(trackedCount ? std::optional(GeoLocation{48.8584, 2.2945})
                                                                        : std::nullopt);
    SimulatedCentralManager* radio = nullptr;
    DeviceManager manager(
        [&](CentralManagerDelegate& d) {
            auto r = std::make_unique<SimulatedCentralManager>(d);
            radio = r.get();
            return r;
        },
        std::make_shared<LocationManager>(position), repository);
    std::size_t lastListSize = 0;
    auto subscription = manager.allDevices.sink([&](const auto& list) { lastListSize = list.size(); });
    clock->runPending(); // powered on, scanning

    for (const auto& p : heard)
        radio->advertise(p, -70); // every peripheral heard once
    bench::Stopwatch watch;
    for (long n = 0; n < advertisements; ++n) {
        // Walking about: every advertisement finds the phone somewhere new, so every heard
        // tracked device is written again.
        if (moving) position->setPosition(GeoLocation{48.8584 + double(n) * 1e-7, 2.2945});
        radio->advertise(heard[std::size_t(n % heardCount)], -40 - int(n % 60));
    }
    const double wall = watch.wallSeconds(), cpu = watch.cpuSeconds();
    const double perSecond = double(advertisements) / wall;
    const std::size_t expected = std::size_t(heardCount + trackedCount - trackedHeard);
    std::printf("%-58s %9.0f /s   cpu %7.1f us each   (%ld in %.2f s wall, %.2f s cpu)%s\n", title, perSecond,
                cpu * 1e6 / double(advertisements), advertisements, wall, cpu,
                lastListSize == expected ? "" : "  (!) wrong list size");
    subscription.cancel();
    Scheduler::install(nullptr);
    return lastListSize == expected ? perSecond : 0;
}

} // namespace

int main(int argc, char** argv) {
    const bool pinned = bench::pinIfAsked(argc, argv);
    QCoreApplication app(argc, argv);
    const long n = argc > 1 ? std::atol(argv[1]) : 200000;
    std::printf("%s, %d core(s) allowed\n", pinned ? "Pinned to core 0" : "Not pinned", bench::allowedCores());
    const double a = run("200 heard, no tracked devices (target 20000/s)", 200, 0, 0, n);
    const double b = run("200 heard, 20 tracked, 10 heard, position known (target 2000/s)", 200, 20, 10, n / 4);
    // For information: ten store writes per advertisement.
    run("same, the phone moving at every advertisement (no target)", 200, 20, 10, n / 40, true);
    bool met = a >= 20000 && b >= 2000;
    if (!pinned) met = bench::runPinnedCopy(argc, argv) == 0 && met;
    return met ? 0 : 1;
}
