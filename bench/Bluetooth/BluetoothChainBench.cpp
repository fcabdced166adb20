// The Bluetooth chain per advertisement: radio callback -> peripheral list -> merge with the
// tracked devices (SQLite in a temporary folder behind it) -> publish, on the main thread,
// with 200, 10,000 and 100,000 devices heard. Each figure is CPU time of the whole process
// (every thread, the store's included) per advertisement, with wall time beside it; the
// program runs everything twice, as the machine schedules it and again in a copy of itself
// pinned to core 0 (like `taskset -c 0`).
//
//   build/bench/Bluetooth/bench_bluetooth_chain [advertisements per scenario, default 200000]
//
// Per count of devices heard:
//   first  - every device heard once, in turn (each a new entry; past the list's cap, each
//            new device lets an old one go)
//   again  - then advertisements cycling through the devices the list still holds (all of
//            them up to the cap, the most recently heard ones beyond it): a known device
//            heard again
//   churn  - advertisements cycling through all devices heard, as a flooded room where each
//            sends once a second: beyond the cap every one comes back as a new entry and
//            lets an old one go, so it is the cost of "first" in a full list
//   main's - the same input through main's merge (every advertisement looked up by a linear
//            search and the whole list rebuilt and published), reproduced here, on the same
//            store and position; at 100,000 on a list filled directly, since filling it that
//            way takes hours. It judges nothing (the device kinds cost it nothing), which
//            only flatters it.
//
// Exits non-zero when a target is missed in either run: the cost of one advertisement does
// not grow with the devices heard (like with like: "again" at 100,000 within 2x of "again" at
// 200; "first" and "churn" at 100,000 within 2x of "first" at 200), the list holds what it
// should, and the chain takes at least 20,000 advertisements/s at 200 with 20 tracked devices.
//
// Not measured: how the radio delivers advertisements (BlueZ over D-Bus), the screens
// behind the adapter (bench_bluetooth_scan_screen), the store file's flush to a real disk
// (the temporary folder may be in memory). The command line's figure, radio script and all,
// comes from ble-flood-bench.sh.

#include "BenchSupport.h"

#include "Manager/Bluetooth/DeviceManager.h"
#include "Manager/CoreData/CoreDataManager.h"
#include "Manager/CoreData/DeviceRepository.h"

#include "Platform/Bluetooth/SimulatedCentralManager.h"
#include "Platform/Core/VirtualScheduler.h"
#include "Platform/Location/FixedLocationService.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

using namespace lumivex;

namespace {

struct Figure {
    double cpuMicros = 0;
    double wallMicros = 0;
};

// Main's merge, as it stood before the list was kept entry by entry: a linear search for the
// peripheral, then every device made anew and the whole list published.
class MainsChain {
  public:
    MainsChain(Repository& repository, LocationManager& location)
        : stored_(repository.fetchAll()), repository_(repository), location_(location) {}

    void fill(const std::vector<RadioPeripheral>& heard) {
        for (const auto& p : heard)
            peripherals_.push_back({p, -70});
    }
    void discover(const RadioPeripheral& peripheral, int rssi) {
        auto it = peripherals_.begin();
        for (; it != peripherals_.end(); ++it)
            if (it->peripheral.identifier == peripheral.identifier) break;
        if (it != peripherals_.end())
            *it = Peripheral{peripheral, rssi};
        else
            peripherals_.push_back(Peripheral{peripheral, rssi});
        merge();
    }
    std::size_t lastSize = 0;

  private:
    void merge() {
        std::vector<DevicePtr> heard;
        heard.reserve(peripherals_.size());
        for (const auto& p : peripherals_)
            heard.push_back(std::make_shared<Device>(p.peripheral.identifier,
                                                     p.peripheral.name.value_or(QStringLiteral("UNKNOWN")), p.rssi));
        std::vector<DeviceTrackedModel> tracked;
        for (const auto& s : stored_) {
            DevicePtr match;
            for (const auto& h : heard)
                if (h->id == s->id) {
                    match = h;
                    break;
                }
            if (!match) {
                tracked.push_back({std::make_shared<Device>(*s), true});
                continue;
            }
            location_.requestCurrentLocation([&](const Location& here) {
                match->location = here;
                if (s->location != here) {
                    static_cast<void>(
                        repository_.update(*match)); // as the old merge did: a failure has its console line
                    s->location = here;
                }
            });
            tracked.push_back({match, true});
        }
        std::vector<DeviceTrackedModel> list;
        for (auto& h : heard) {
            bool isStored = false;
            for (const auto& s : stored_)
                if (s->id == h->id) {
                    isStored = true;
                    break;
                }
            if (!isStored) list.push_back({std::move(h), false});
        }
        list.insert(list.end(), tracked.begin(), tracked.end());
        lastSize = list.size();
    }

    std::vector<Peripheral> peripherals_;
    std::vector<DevicePtr> stored_;
    Repository& repository_;
    LocationManager& location_;
};

struct Scenario {
    Figure first, again, churn, mains;
    bool listOk = true;
};

Scenario run(int heardCount, long advertisements, long mainsAdvertisements) {
    constexpr int trackedCount = 20, trackedHeard = 10;
    QTemporaryDir dir;
    CoreDataManager store(dir.filePath(QStringLiteral("Korvanta.sqlite")));
    auto clock = std::make_shared<VirtualScheduler>();
    Scheduler::install(clock);

    std::vector<RadioPeripheral> heard;
    heard.reserve(std::size_t(heardCount));
    for (int i = 0; i < heardCount; ++i)
        heard.push_back({QUuid::createUuid(), QStringLiteral("dev-%1").arg(i)});
    auto repository = std::make_shared<DeviceRepository>(store);
    for (int i = 0; i < trackedCount; ++i) {
        const QUuid id =
            i < trackedHeard ? heard[std::size_t(i * (heardCount / trackedHeard))].identifier : QUuid::createUuid();
        if (!repository->create(Device(id, QStringLiteral("Tracked %1").arg(i), std::nullopt, Location{1, 2})))
            qFatal("The benchmark's store refused a tracked device");
    }
    auto position = std::make_shared<FixedLocationService>(GeoLocation{48.8584, 2.2945});
    auto location = std::make_shared<LocationManager>(position);
    SimulatedCentralManager* radio = nullptr;
    Scenario result;
    {
        DeviceManager manager(
            [&](CentralManagerDelegate& d) {
                auto r = std::make_unique<SimulatedCentralManager>(d);
                radio = r.get();
                return r;
            },
            location, repository);
        std::size_t lastSize = 0;
        auto subscription =
            manager.allDevices.sink([&](const DeviceListUpdate& update) { lastSize = update.list->size(); });
        clock->runPending(); // powered on, scanning

        bench::Stopwatch watch;
        for (const auto& p : heard)
            radio->advertise(p, -70);
        result.first = {watch.cpuSeconds() * 1e6 / heardCount, watch.wallSeconds() * 1e6 / heardCount};
        const std::size_t cap = BluetoothManager::defaultMaxPeripherals;
        // Beyond the cap a full list keeps between cap - cap/10 and cap of the most recently
        // heard; the last cap - cap/10 heard are always among them.
        const std::size_t held = std::size_t(heardCount) <= cap ? std::size_t(heardCount) : cap - cap / 10;
        const std::size_t heldFrom = std::size_t(heardCount) - held;
        watch.restart();
        for (long n = 0; n < advertisements; ++n)
            radio->advertise(heard[heldFrom + std::size_t(n) % held], -40 - int(n % 60));
        result.again = {watch.cpuSeconds() * 1e6 / double(advertisements),
                        watch.wallSeconds() * 1e6 / double(advertisements)};
        watch.restart();
        for (long n = 0; n < advertisements; ++n)
            radio->advertise(heard[std::size_t(n % heardCount)], -40 - int(n % 60));
        result.churn = {watch.cpuSeconds() * 1e6 / double(advertisements),
                        watch.wallSeconds() * 1e6 / double(advertisements)};
        // Every tracked device is listed, heard or not, and never let go; the heard ones are
        // between what a full list keeps after making room and the cap.
        const std::size_t least = std::size_t(heardCount) <= cap ? std::size_t(heardCount) : cap - cap / 10 + 1;
        const std::size_t most = std::min(std::size_t(heardCount), cap);
        const std::size_t unheardTracked = std::size_t(trackedCount - trackedHeard);
        result.listOk = lastSize >= least + unheardTracked && lastSize <= most + unheardTracked;
        subscription.cancel();
    }
    {
        MainsChain mains(*repository, *location);
        mains.fill(heard);
        bench::Stopwatch watch;
        for (long n = 0; n < mainsAdvertisements; ++n)
            mains.discover(heard[std::size_t((n * 7919) % heardCount)], -40 - int(n % 60));
        result.mains = {watch.cpuSeconds() * 1e6 / double(mainsAdvertisements),
                        watch.wallSeconds() * 1e6 / double(mainsAdvertisements)};
        result.listOk = result.listOk && mains.lastSize == std::size_t(heardCount + trackedCount - trackedHeard);
    }
    Scheduler::install(nullptr);
    return result;
}

} // namespace

int main(int argc, char** argv) {
    const bool pinned = bench::pinIfAsked(argc, argv);
    QCoreApplication app(argc, argv);
    const long n = argc > 1 ? std::max(1000L, std::atol(argv[1])) : 200000;
    std::printf("%s, %d core(s) allowed; CPU (wall) microseconds per advertisement; 20 tracked devices, 10 of "
                "them heard; list cap %zu\n",
                pinned ? "Pinned to core 0" : "Not pinned", bench::allowedCores(),
                BluetoothManager::defaultMaxPeripherals);
    std::printf("%10s  %20s  %20s  %20s  %20s\n", "heard", "first", "again", "churn", "main's");
    Scenario at200, at100k;
    bool listsOk = true;
    for (const int heard : {200, 10000, 100000}) {
        // Main's merge costs in proportion to the list: fewer advertisements where it is long.
        const long mains = std::max(20L, n / 10 / std::max(1, heard / 200));
        const Scenario s = run(heard, n, mains);
        std::printf("%10d  %9.2f (%8.2f)  %9.2f (%8.2f)  %9.2f (%8.2f)  %9.1f (%8.1f)%s\n", heard, s.first.cpuMicros,
                    s.first.wallMicros, s.again.cpuMicros, s.again.wallMicros, s.churn.cpuMicros, s.churn.wallMicros,
                    s.mains.cpuMicros, s.mains.wallMicros, s.listOk ? "" : "  (!) wrong list size");
        if (heard == 200) at200 = s;
        if (heard == 100000) at100k = s;
        listsOk = listsOk && s.listOk;
    }
    // Like with like: a known device heard again, and a new device (a new entry in a list that
    // may be full), each at 100,000 devices heard against 200.
    const auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
    const double againRatio = ratio(at100k.again.cpuMicros, at200.again.cpuMicros);
    const double firstRatio = ratio(at100k.first.cpuMicros, at200.first.cpuMicros);
    const double churnRatio = ratio(at100k.churn.cpuMicros, at200.first.cpuMicros);
    const bool flat = againRatio <= 2 && firstRatio <= 2 && churnRatio <= 2;
    const bool fast = at200.again.cpuMicros > 0 && 1e6 / at200.again.cpuMicros >= 20000;
    std::printf("At 100,000 against 200 (target at most 2x each): again %.2fx, first %.2fx, churn against first "
                "%.2fx: %s; %.0f advertisements/s at 200 (target 20,000): %s; list sizes: %s\n",
                againRatio, firstRatio, churnRatio, flat ? "met" : "MISSED", 1e6 / at200.again.cpuMicros,
                fast ? "met" : "MISSED", listsOk ? "right" : "WRONG");
    bool met = flat && fast && listsOk;
    if (!pinned) met = bench::runPinnedCopy(argc, argv) == 0 && met;
    return met ? 0 : 1;
}
