// Advertisements per second through radio callback -> merge -> tracked-device store (SQLite
// in a temporary folder) -> publish, all on the main thread.
//
//   build/bench/Bluetooth/bench_bluetooth_chain [advertisements per scenario, default 200000]

#include "Manager/Bluetooth/DeviceManager.h"
#include "Manager/CoreData/CoreDataManager.h"
#include "Manager/CoreData/DeviceRepository.h"

#include "Platform/Bluetooth/SimulatedCentralManager.h"
#include "Platform/Core/VirtualScheduler.h"
#include "Platform/Location/FixedLocationService.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>

using namespace lumivex;

namespace {

struct Result {
    double perSecond = 0;
    std::size_t lastListSize = 0;
};

Result run(const char* title, int heardCount, int trackedCount, int trackedHeard, long advertisements,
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
        repository->create(Device(id, QStringLiteral("Tracked %1").arg(i), std::nullopt, Location{1, 2}));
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
    Result result;
    auto subscription = manager.allDevices.sink([&](const auto& list) { result.lastListSize = list.size(); });
    clock->runPending(); // powered on, scanning

    for (const auto& p : heard)
        radio->advertise(p, -70); // every peripheral heard once
    const auto start = std::chrono::steady_clock::now();
    for (long n = 0; n < advertisements; ++n) {
        // Walking about: every advertisement finds the phone somewhere new, so nothing can be skipped.
        if (moving) position->setPosition(GeoLocation{48.8584 + double(n) * 1e-7, 2.2945});
        radio->advertise(heard[std::size_t(n % heardCount)], -40 - int(n % 60));
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    result.perSecond = double(advertisements) / seconds;
    std::printf("%-62s %10.0f advertisements/s  (%ld in %.2f s, lists of %zu)\n", title, result.perSecond,
                advertisements, seconds, result.lastListSize);
    subscription.cancel();
    Scheduler::install(nullptr);
    return result;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const long n = argc > 1 ? std::atol(argv[1]) : 200000;
    const auto a = run("200 heard, no tracked devices (target 20000/s)", 200, 0, 0, n);
    const auto b = run("200 heard, 20 tracked, 10 of them heard, position known (target 2000/s)", 200, 20, 10, n / 4);
    // For information: the same with the phone moving between every two advertisements.
    run("same, the phone moving at every advertisement (no target)", 200, 20, 10, n / 40, true);
    return a.perSecond >= 20000 && b.perSecond >= 2000 ? 0 : 1;
}
