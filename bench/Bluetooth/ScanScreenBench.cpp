// The Bluetooth scan screen on an offscreen window while the simulated radio reports many
// devices fast: by default 200 devices at 1,000 advertisements per second for 5 s, first
// during the count (animation running, list hidden), then with the list shown and following
// the radio live (after a visit to the device finder). Every advertisement goes through the
// whole chain: radio callback, device manager merge with the tracked devices in SQLite,
// adapter, sections, history, table.
//
//   QT_QPA_PLATFORM=offscreen build/bench/Bluetooth/bench_bluetooth_scan_screen [devices] [per second] [seconds]
//   bench/Bluetooth/scan-screen-bench.sh runs it free and pinned to one core (taskset -c 0).
//
// Reported per phase: the main thread's busy share (time not waiting in the event loop), the
// longest gap between two painted frames of the window, wall and CPU time (process and main
// thread). Then the history writes of the count's lists, replayed through two writers on the
// same lists: one that writes the tracked devices and the newest other device for every list,
// and the screen's writer (each device once per scan, updated when it changes); the devices
// they leave, with what each one's newest record says, are checked equal.
//
// Not measured: BlueZ and D-Bus (the radio is simulated), a real display's compositing and
// vsync (offscreen painting into memory), the accessibility bus, and disk flushes beyond
// SQLite's WAL with synchronous=NORMAL.

#include "Flows/Scanner/BluetoothScanner/BluetoothScannerViewController.h"
#include "Flows/Scanner/BluetoothScanner/BluetoothScannerViewModel.h"
#include "Flows/Scanner/BluetoothScanner/Details/DetailsBluetoothViewController.h"
#include "Flows/Scanner/BluetoothScanner/DeviceScannerViewModel.h"
#include "Manager/Bluetooth/DeviceManager.h"
#include "Manager/CoreData/CoreDataManager.h"
#include "Manager/CoreData/DeviceRepository.h"
#include "Manager/CoreData/SaveBLE.h"
#include "Manager/Scan/BluetoothHistoryRecorder.h"
#include "Manager/Scan/BluetoothScanSession.h"
#include "Manager/Sound/SoundManager.h"
#include "Platform/Audio/SilentAudioSystem.h"
#include "Platform/Bluetooth/SimulatedCentralManager.h"
#include "Platform/Core/Preferences.h"
#include "Platform/Core/Scheduler.h"
#include "Platform/Location/FixedLocationService.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TabBarController.h"
#include "Platform/UI/Window.h"
#include "UI/Alert/AlertManager.h"
#include "UI/Localization/L10n.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <optional>
#include <set>
#include <tuple>

using namespace lumivex;

namespace {

double cpuSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Time the main thread spends handling events (timers, posted work, paints, input): every
// outermost event delivery, measured from start to end. The rest of the wall time it waits.
class MeasuredApplication : public QApplication {
  public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override {
        if (depth_++ > 0) {
            const bool handled = QApplication::notify(receiver, event);
            --depth_;
            return handled;
        }
        const qint64 begin = clock_.isValid() ? clock_.nsecsElapsed() : 0;
        const bool handled = QApplication::notify(receiver, event);
        if (clock_.isValid()) busy += clock_.nsecsElapsed() - begin;
        --depth_;
        return handled;
    }
    void startClock() {
        clock_.start();
        busy = 0;
    }
    qint64 elapsed() const { return clock_.nsecsElapsed(); }
    qint64 busy = 0;

  private:
    QElapsedTimer clock_;
    int depth_ = 0;
};

// The frames the window paints, and the main thread's busy share, while switched on.
class Meter : public QObject {
  public:
    Meter(MeasuredApplication& app, QWidget* window) : app_(app) { window->installEventFilter(this); }
    void start() {
        app_.startClock();
        lastFrame_ = -1;
        longestGap_ = 0;
        frames_ = 0;
        process0_ = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        thread0_ = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        on_ = true;
    }
    void stop() {
        on_ = false;
        wall_ = double(app_.elapsed()) * 1e-9;
        busy_ = double(app_.busy) * 1e-9;
        process_ = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - process0_;
        thread_ = cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - thread0_;
    }
    void report(const char* phase, long advertisements, long lists) const {
        std::printf("%-30s %6ld advertisements, %6ld lists | busy %5.1f %% | longest frame gap %6.1f ms (%ld frames) | "
                    "wall %.2f s, CPU %.2f s (main thread %.2f s)\n",
                    phase, advertisements, lists, 100.0 * busy_ / wall_, double(longestGap_) * 1e-6, frames_, wall_,
                    process_, thread_);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (on_ && event->type() == QEvent::UpdateRequest) {
            const qint64 now = app_.elapsed();
            if (lastFrame_ >= 0) longestGap_ = std::max(longestGap_, now - lastFrame_);
            lastFrame_ = now;
            ++frames_;
        }
        return false;
    }

  private:
    MeasuredApplication& app_;
    bool on_ = false;
    qint64 lastFrame_ = -1, longestGap_ = 0;
    long frames_ = 0;
    double wall_ = 0, busy_ = 0, process0_ = 0, process_ = 0, thread0_ = 0, thread_ = 0;
};

void runFor(double seconds) {
    QEventLoop loop;
    Scheduler::main().after(seconds, [&loop] { loop.quit(); });
    loop.exec();
}

using Record = std::tuple<QUuid, QString, bool>;

// Every history record of a store; a store that cannot be read stops the benchmark.
std::vector<SaveBLE> historyOf(CoreDataManager& store) {
    std::optional<Result<std::vector<SaveBLE>>> result;
    store.fetchBLEHistory([&](Result<std::vector<SaveBLE>> records) { result = std::move(records); });
    while (!result)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    if (!*result) {
        std::fprintf(stderr, "history: %s\n", qPrintable(result->error().description()));
        std::exit(1);
    }
    return std::move(**result);
}

// The set of devices a store's history holds (identifier, name, tracked).
std::set<Record> devicesIn(CoreDataManager& store) {
    std::set<Record> out;
    for (const auto& r : historyOf(store))
        out.insert({r.idScannerBLE.value_or(QUuid()), r.nameScannerBLE.value_or(QString()), r.isTrackedBLE});
    return out;
}

long recordCount(CoreDataManager& store) {
    return long(historyOf(store).size());
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    MeasuredApplication app(argc, argv);
    const int devices = argc > 1 ? std::max(1, atoi(argv[1])) : 200;
    const int perSecond = argc > 2 ? std::max(1, atoi(argv[2])) : 1000;
    const double seconds = argc > 3 ? std::max(0.5, atof(argv[3])) : 5.0;
    constexpr double feedInterval = 0.01;

    QTemporaryDir dir;
    CoreDataManager store(dir.filePath(QStringLiteral("Korvanta.sqlite")));
    auto preferences = std::make_shared<Preferences>(dir.filePath(QStringLiteral("preferences.json")));
    auto repository = std::make_shared<DeviceRepository>(store);

    std::vector<RadioPeripheral> heard;
    for (int i = 0; i < devices; ++i)
        heard.push_back(
            {QUuid::createUuid(), i % 7 == 3 ? std::nullopt : std::optional(QStringLiteral("Device %1").arg(i))});
    // A few of the user's own among them, and two that are not around.
    const auto own = [&](const QUuid& id, const QString& name) {
        if (!repository->create(Device(id, name))) qFatal("The benchmark's store refused one of the user's devices");
    };
    for (int i = 0; i < devices; i += std::max(1, devices / 5))
        own(heard[std::size_t(i)].identifier, QStringLiteral("Own %1").arg(i));
    own(QUuid::createUuid(), QStringLiteral("Own, away 1"));
    own(QUuid::createUuid(), QStringLiteral("Own, away 2"));

    SimulatedCentralManager* radio = nullptr;
    DeviceManager manager(
        [&](CentralManagerDelegate& d) {
            auto r = std::make_unique<SimulatedCentralManager>(d);
            radio = r.get();
            return r;
        },
        std::make_shared<LocationManager>(std::make_shared<FixedLocationService>(GeoLocation{48.8584, 2.2945})),
        repository);
    DeviceManager::setUnknownNameText([] { return L10n::scannerUnknown(); });

    // Every list of the count, kept for the history replay.
    std::vector<std::vector<DeviceTrackedModel>> lists;
    bool keepLists = false;
    long listCount = 0;
    auto keeper = manager.allDevices.sink([&](const DeviceListUpdate& update) {
        ++listCount;
        if (keepLists) lists.push_back(update.list->toVector());
    });

    auto audio = std::make_shared<SilentAudioSystem>();
    auto* screen = new BluetoothScannerViewController(
        std::make_shared<BluetoothScannerViewModel>(std::make_shared<PassthroughSubject<bool>>(),
                                                    std::weak_ptr<BluetoothScannerViewModelDelegate>()),
        std::make_unique<BluetoothScanSession>(manager, store, [] { return L10n::scannerUnknown(); }),
        BluetoothScannerDependencies{manager, *preferences, [audio] { return std::make_unique<SoundManager>(audio); },
                                     *Scheduler::current(), AlertManager::shared()});
    auto* nav = new ui::NavigationController(new ui::ViewController);
    auto* tabs = new ui::TabBarController;
    tabs->setViewControllers({nav}, false);
    ui::Window window;
    window.setRootViewController(tabs);
    window.makeKeyAndVisible();
    runFor(0.2); // the radio reports powered on
    Meter meter(app, window.widget());

    long advertised = 0;
    bool feeding = false;
    const int perTick = std::max(1, int(perSecond * feedInterval));
    TimerHandle feeder = Scheduler::main().every(feedInterval, [&](const TimerHandle&) {
        if (!feeding) return;
        for (int i = 0; i < perTick; ++i, ++advertised)
            radio->advertise(heard[std::size_t(advertised % devices)], -45 - int((advertised * 7919) % 50));
    });

    auto phase = [&](const char* title) {
        advertised = 0;
        listCount = 0;
        meter.start();
        feeding = true;
        runFor(seconds);
        feeding = false;
        meter.stop();
        meter.report(title, advertised, listCount);
    };

    std::printf("%d devices, %d advertisements/s for %.1f s, load before: ", devices, perSecond, seconds);
    std::fflush(stdout);
    std::system("cut -d' ' -f1-3 /proc/loadavg");

    keepLists = true;
    nav->pushViewController(screen, false);
    phase("count (animation, list hidden)");
    keepLists = false;
    runFor(std::max(0.0, 5.4 - seconds)); // the count ends at 5.2 s
    if (screen->isCounting() || screen->tableView()->isHidden()) {
        std::fprintf(stderr, "the count did not end\n");
        return 1;
    }

    // A visit to the finder restarts scanning; back on the list it follows the radio live.
    screen->tableView()->selectRow({0, 0});
    runFor(0.3);
    nav->popViewController(false);
    runFor(0.3);
    phase("live list (shown, following)");
    feeder.cancel();

    // History: the same lists through both writers.
    const QDateTime date = QDateTime::currentDateTime();
    const QString unknown = L10n::scannerUnknown();
    CoreDataManager everyList(dir.filePath(QStringLiteral("every-list.sqlite")));
    CoreDataManager oncePerDevice(dir.filePath(QStringLiteral("once.sqlite")));
    // What a device's record says last, per writer: the writers agree when these are equal.
    std::map<QUuid, std::pair<QString, bool>> everyListLast;
    auto writeEvery = [&](const QDateTime& when, std::optional<QUuid> id, const std::optional<QString>& name,
                          bool tracked) {
        (void)everyList.saveBLERecord(when, id, name, tracked);
        everyListLast[id.value_or(QUuid())] = {name.value_or(QString()), tracked};
    };
    double t0 = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    for (const auto& list : lists) {
        const DeviceTrackedModel* lastOther = nullptr;
        for (const auto& model : list) {
            if (!model.isTracked) {
                lastOther = &model;
                continue;
            }
            writeEvery(date, model.device->id, model.device->name, true);
        }
        if (lastOther) {
            writeEvery(date, lastOther->device->id, lastOther->device->name.value_or(unknown), false);
        } else {
            writeEvery(QDateTime::currentDateTime(), std::nullopt, unknown, false);
        }
    }
    const double everyListSeconds = cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - t0;
    t0 = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    BluetoothHistoryRecorder recorder(oncePerDevice, date, [&] { return unknown; });
    for (const auto& list : lists)
        recorder.record(list);
    const double onceSeconds = cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - t0;
    std::map<QUuid, std::pair<QString, bool>> onceLast;
    for (const auto& [id, name, tracked] : devicesIn(oncePerDevice))
        onceLast[id] = {name, tracked};
    const bool same = onceLast == everyListLast;
    std::printf("history of %zu lists: every list %ld records in %.2f s CPU | once per device %ld records in %.3f s "
                "CPU | same devices, same last state: %s\n",
                lists.size(), recordCount(everyList), everyListSeconds, recordCount(oncePerDevice), onceSeconds,
                same ? "yes" : "NO");
    keeper.cancel();
    return same ? 0 : 1;
}
