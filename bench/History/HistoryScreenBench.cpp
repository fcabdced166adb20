// The history tab opened over a store of 100,000 Wi-Fi and 100,000 Bluetooth records (scans of
// 25 devices, ten minutes apart, over a year): the time from the tab's appearance to the list
// painted, and the longest stall of the main thread from the appearance until the first page
// of both kinds is read and the spinner is gone; then the time the list takes to read and
// insert its next page once it is scrolled to its end.
//
//   QT_QPA_PLATFORM=offscreen taskset -c 0 build/bench/History/bench_history_screen [records] [runs]
//
// Also, on the same records, the main thread's share of turning records into the list: the
// way the history was first described (labels and each drawn row's counts worked out on the
// main thread) beside this screen's (counted on the worker; the main thread takes the result),
// with their labels and counts checked equal.
//
// Not measured: how long the Bluetooth list takes to paint (it is read after the Wi-Fi one,
// the same way), a real display's compositor, the first launch's font and image loading
// (the window is shown once before the first run), a cold disk cache (the store was just
// written), and scrolling deep into a long history (each page costs its own records, but the
// loaded records are joined into one list for the details, which grows with every page).
#include "Support/HistoryBenchSupport.h"

#include "Flows/History/HistoryViewController.h"
#include "Flows/History/HistoryViewModel.h"
#include "Flows/History/StoreHistoryLoader.h"
#include "Flows/History/Views/HistoryTableViewCell.h"
#include "Manager/CoreData/CoreDataManager.h"
#include "Manager/CoreData/ScanGrouping.h"
#include "Platform/Core/QtScheduler.h"
#include "Platform/Core/Scheduler.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TabBarController.h"
#include "Platform/UI/Window.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

using namespace lumivex;

namespace {

using namespace lumivex::bench;

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

// Watches the main thread's event loop: each turn's wall time (from waking to blocking again,
// which includes time the thread was waiting for a core) and its own CPU time (the work it
// did), and when the first rows of the history were painted.
class MainThreadWatch : public QObject {
  public:
    MainThreadWatch() {
        auto* dispatcher = QAbstractEventDispatcher::instance();
        connect(dispatcher, &QAbstractEventDispatcher::awake, this, [this] {
            turnWall_ = Clock::now();
            turnCpu_ = threadCpuMs();
            inTurn_ = true;
        });
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] {
            if (!watching_ || !inTurn_) return;
            inTurn_ = false;
            longestWall_ = std::max(longestWall_, ms(Clock::now() - turnWall_));
            longestCpu_ = std::max(longestCpu_, threadCpuMs() - turnCpu_);
        });
        qApp->installEventFilter(this);
    }
    void start() {
        longestWall_ = longestCpu_ = 0;
        painted_.reset();
        lastRowPaint_.reset();
        mainCpuStart_ = threadCpuMs();
        watching_ = true;
    }
    void stop() { watching_ = false; }
    double longestStall() const { return longestWall_; }
    double longestWork() const { return longestCpu_; }
    double mainCpuSinceStart() const { return threadCpuMs() - mainCpuStart_; }
    std::optional<Clock::time_point> painted() const { return painted_ ? painted_ : lastRowPaint_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (painted_) return false;
        if (event->type() == QEvent::Paint) {
            // The rows in view are painted one after the other, each in well under a millisecond.
            if (qobject_cast<HistoryTableViewCell*>(watched) &&
                !static_cast<HistoryTableViewCell*>(watched)->date().isEmpty())
                lastRowPaint_ = Clock::now();
        } else if (lastRowPaint_) {
            painted_ = lastRowPaint_; // the first other event: the rows in view are all painted
        }
        return false;
    }

  private:
    std::optional<Clock::time_point> lastRowPaint_;
    bool watching_ = false;
    bool inTurn_ = false;
    Clock::time_point turnWall_;
    double turnCpu_ = 0;
    double longestWall_ = 0;
    double longestCpu_ = 0;
    double mainCpuStart_ = 0;
    std::optional<Clock::time_point> painted_;
};

// Runs the event loop as the app does until `done` holds.
bool waitFor(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer elapsed;
    elapsed.start();
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(1);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done() || elapsed.elapsed() > timeoutMs) loop.quit();
    });
    poll.start();
    if (!done()) loop.exec();
    return done();
}

void compareMainThreadShare(CoreDataManager& store) {
    std::vector<SaveWifi> records;
    bool got = false;
    const double cpuStart = cpuMs();
    const auto fetchStart = Clock::now();
    store.fetchWiFiHistory([&](Result<std::vector<SaveWifi>> r) {
        records = r.valueOr({});
        got = true;
    });
    waitFor([&] { return got; }, 60000);
    std::printf("the Wi-Fi read alone: %.1f ms, cpu %.1f ms\n", ms(Clock::now() - fetchStart), cpuMs() - cpuStart);
    constexpr int visibleRows = 10;
    std::vector<double> literal, ours, worker;
    QStringList literalLabels, ourLabels;
    std::vector<ScanCount> literalCounts, ourCounts;
    for (int rep = 0; rep < 5; ++rep) {
        // As first described: labels on the main thread, each drawn row counted when drawn.
        auto begin = Clock::now();
        literalLabels = scanLabels(records);
        literalCounts.clear();
        for (int row = 0; row < visibleRows && row < literalLabels.size(); ++row)
            literalCounts.push_back(countScan(records, literalLabels[row]));
        literal.push_back(ms(Clock::now() - begin));
        // This screen: the worker counts every scan; the main thread takes the result over.
        begin = Clock::now();
        ScanSummary summary = summarizeScans(records);
        worker.push_back(ms(Clock::now() - begin));
        begin = Clock::now();
        ourLabels = std::move(summary.labels);
        ourCounts.assign(summary.counts.begin(),
                         summary.counts.begin() + std::min<qsizetype>(visibleRows, ourLabels.size()));
        ours.push_back(ms(Clock::now() - begin));
    }
    const bool same = literalLabels == ourLabels && literalCounts == ourCounts;
    std::printf("main-thread share for %zu records: as first described %.1f ms, this screen %.3f ms "
                "(%d labels, first %d rows' counts %s); the worker's count of every scan %.1f ms\n",
                records.size(), median(literal), median(ours), int(ourLabels.size()), visibleRows,
                same ? "equal" : "DIFFERENT", median(worker));
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int records = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 7;
    Scheduler::install(std::make_shared<QtScheduler>());

    QTemporaryDir dir;
    CoreDataManager store(dir.filePath(QStringLiteral("Korvanta.sqlite")));
    const auto fillStart = Clock::now();
    fillHistory(store, records, true);
    std::printf("filled %d Wi-Fi and %d Bluetooth records in %.0f ms\n", records, records,
                ms(Clock::now() - fillStart));

    MainThreadWatch watch;
    std::vector<double> toPainted, stalls, work, cpu, mainCpu, bothRead, nextPage;
    for (int run = 0; run < runs; ++run) {
        Scheduler& scheduler = *Scheduler::current();
        auto loader = std::make_shared<StoreHistoryLoader>([&store]() -> CoreDataManager& { return store; }, scheduler);
        auto* screen = new HistoryViewController(
            std::make_shared<HistoryViewModel>(std::make_shared<PassthroughSubject<bool>>()), loader, scheduler);
        auto* scanTab = new ui::ViewController();
        auto* historyTab = new ui::NavigationController(screen);
        auto* tabs = new ui::TabBarController();
        tabs->setViewControllers({scanTab, historyTab}, false);
        ui::Window window;
        window.setRootViewController(tabs);
        window.makeKeyAndVisible();
        waitFor([] { return false; }, 300); // settled on the first tab

        watch.start();
        const double cpuStart = cpuMs();
        const auto appeared = Clock::now();
        tabs->setSelectedIndex(1);
        const bool painted = waitFor([&] { return watch.painted().has_value(); }, 60000);
        const double cpuToPaint = cpuMs() - cpuStart;
        const double mainCpuToPaint = watch.mainCpuSinceStart();
        const bool read = waitFor([&] { return screen->coreDataBLE != nullptr; }, 60000);
        const auto readAt = Clock::now();
        waitFor([&] { return screen->spinner() == nullptr; }, 5000);
        waitFor([] { return false; }, 100);
        watch.stop();
        if (!painted || !read || screen->sortedDataWiFi.isEmpty()) {
            std::printf("  (!) run %d: painted %d, read %d, %d scans\n", run, painted, read,
                        int(screen->sortedDataWiFi.size()));
            continue;
        }
        // The list scrolled to its end reads and inserts the next page, if there is one.
        const qsizetype loaded = screen->sortedDataWiFi.size();
        ui::TableView* list = screen->tableView();
        if (screen->canFetchMore(list, 0)) {
            const auto scrolled = Clock::now();
            list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
            if (waitFor([&] { return screen->sortedDataWiFi.size() > loaded; }, 60000))
                nextPage.push_back(ms(Clock::now() - scrolled));
        }
        if (run == 0) std::printf("first page: %d Wi-Fi scans of %d\n", int(loaded), records / 25);
        toPainted.push_back(ms(*watch.painted() - appeared));
        bothRead.push_back(ms(readAt - appeared));
        stalls.push_back(watch.longestStall());
        work.push_back(watch.longestWork());
        cpu.push_back(cpuToPaint);
        mainCpu.push_back(mainCpuToPaint);
    }
    if (toPainted.empty()) return 1;
    std::printf("appearance -> Wi-Fi list painted   median %7.1f ms   max %7.1f ms   cpu median: all threads %.1f ms, "
                "main thread %.1f ms\n",
                median(toPainted), *std::max_element(toPainted.begin(), toPainted.end()), median(cpu), median(mainCpu));
    std::printf("appearance -> both kinds read      median %7.1f ms   max %7.1f ms\n", median(bothRead),
                *std::max_element(bothRead.begin(), bothRead.end()));
    std::printf("longest main-thread turn, wall    median %7.1f ms   max %7.1f ms   (waiting for a core included)\n",
                median(stalls), *std::max_element(stalls.begin(), stalls.end()));
    std::printf("longest main-thread turn, cpu     median %7.1f ms   max %7.1f ms   (%zu runs, %d scans a kind)\n",
                median(work), *std::max_element(work.begin(), work.end()), toPainted.size(), records / 25);
    if (!nextPage.empty())
        std::printf("scrolled to the end -> next page in median %7.1f ms   max %7.1f ms\n", median(nextPage),
                    *std::max_element(nextPage.begin(), nextPage.end()));
    compareMainThreadShare(store);
    return 0;
}
