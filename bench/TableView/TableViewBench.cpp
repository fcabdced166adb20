// The result list of the scan screens, N rows in two sections, on the item-model table and on
// the widget-per-row table it replaced: same rows, same cells, same 390x844 window, offscreen.
// The item-model table runs twice: with rows that are trees of labels (as the peer's) and with
// rows that are one widget painted by their kind's delegate (as the screens' rows are); the
// changed row's texts are checked equal between the two.
//
//   reload  one row's text changes, then reloadData() and the posted work it causes
//           (layout, deletions) are done; then the table is painted, which makes a frame
//   scroll  top to bottom in steps of a third of the view, each step painted: one frame
//
// Each figure is per reload or per frame: wall time (median, 95th percentile, max) and the
// process's CPU time (median). The outputs are checked equal: the changed row's text after
// every reload, and the pixels of the view at sampled scroll positions. The peer stops its
// reloads, and then its scroll, after its time budget (but not before 3 of each); its figures
// then cover what it did. It is not run above a row limit: its first load alone would take hours.
// Not measured: drawing on a real display (offscreen raster into memory, no GPU, compositor
// or vsync), input handling, and memory beyond the peak resident size printed at the end.
//
//   build/bench/TableView/table_view_bench [rows=5000] [reloads=1000] [peer-budget-seconds=20]
//                                          [peer-row-limit=10000]
//   bench/TableView/table-bench.sh   (500, 5,000 and 50,000 rows, free and on one core)

#include "Platform/UI/CellDelegate.h"
#include "Platform/UI/TableView.h"
#include "WidgetPerRowTableView.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <vector>

#include <sys/resource.h>

using namespace lumivex;
using ui::IndexPath;

namespace {

using Clock = std::chrono::steady_clock;

// Reloads and frames the peer does even past its time budget.
constexpr int minimumRuns = 3;

double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

double ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

struct Samples {
    std::vector<double> wall, cpu;
    void add(double w, double c) {
        wall.push_back(w);
        cpu.push_back(c);
    }
    static double at(std::vector<double> v, double q) {
        if (v.empty()) return 0;
        std::sort(v.begin(), v.end());
        return v[std::min(v.size() - 1, std::size_t(q * double(v.size())))];
    }
    void print(const char* what) const {
        std::printf("  %-20s %6zu   wall %8.3f %8.3f %8.3f   cpu %8.3f %8.3f\n", what, wall.size(), at(wall, 0.5),
                    at(wall, 0.95), at(wall, 1.0), at(cpu, 0.5), at(cpu, 0.95));
    }
};

// A measured piece of work: wall and CPU time around it.
template <typename Work> void time(Samples& into, Work&& work) {
    const double c0 = cpuMs();
    const auto t0 = Clock::now();
    work();
    into.add(ms(Clock::now() - t0), cpuMs() - c0);
}

// Posted work a reload leaves behind (layout requests, deferred deletions) is part of it.
void settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// One device row as the scan screens show it: name and identifier, distance at the right.
class DeviceRow {
  public:
    virtual ~DeviceRow() = default;
    virtual void setTexts(const QString& name, const QString& identifier, const QString& distance) = 0;
    virtual QString nameText() const = 0;
};

// The row as a tree of labels in layouts, as the screens' rows were built.
class DeviceCell : public ui::TableViewCell, public DeviceRow {
  public:
    explicit DeviceCell(const QString& id) : TableViewCell(id) {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(16, 8, 16, 8);
        auto* texts = new QVBoxLayout;
        name = new QLabel(this);
        identifier = new QLabel(this);
        distance = new QLabel(this);
        QFont small = identifier->font();
        small.setPixelSize(13);
        identifier->setFont(small);
        texts->addWidget(name);
        texts->addWidget(identifier);
        row->addLayout(texts, 1);
        row->addWidget(distance);
    }
    void prepareForReuse() override {
        name->clear();
        identifier->clear();
        distance->clear();
    }
    void setTexts(const QString& n, const QString& i, const QString& d) override {
        name->setText(n);
        identifier->setText(i);
        distance->setText(d);
    }
    QString nameText() const override { return name->text(); }
    QLabel* name;
    QLabel* identifier;
    QLabel* distance;
};

// The same row as the screens' rows are now: one widget holding the three texts, painted by
// the delegate of its kind.
class DeviceRowDelegate : public ui::CellDelegate {
  public:
    int heightFor(const QStyleOptionViewItem& option, const QVariant&) const override { return option.rect.height(); }
    std::vector<ui::DrawnText> rowTexts(const QStyleOptionViewItem& option, const QVariant& values) const override {
        const QStringList t = values.toStringList();
        const QRectF area = QRectF(option.rect).adjusted(16, 8, -16, -8);
        QFont small = QApplication::font();
        small.setPixelSize(13);
        const qreal distanceWidth = QFontMetricsF(QApplication::font()).horizontalAdvance(t.value(2));
        const QRectF texts = area.adjusted(0, 0, -distanceWidth - 6, 0);
        return {{t.value(0), QApplication::font(), Qt::black,
                 QRectF(texts.left(), texts.top(), texts.width(), texts.height() / 2),
                 oneLine(Qt::AlignLeft | Qt::AlignBottom), area},
                {t.value(1), small, Qt::black,
                 QRectF(texts.left(), texts.center().y(), texts.width(), texts.height() / 2),
                 oneLine(Qt::AlignLeft | Qt::AlignTop), area},
                {t.value(2), QApplication::font(), Qt::black, area, oneLine(Qt::AlignRight | Qt::AlignVCenter), area}};
    }
};

class PaintedDeviceCell : public ui::TableViewCell, public DeviceRow {
  public:
    explicit PaintedDeviceCell(const QString& id) : TableViewCell(id) {
        static const auto* delegate = new DeviceRowDelegate;
        setCellDelegate(delegate);
    }
    void setTexts(const QString& n, const QString& i, const QString& d) override { setValues(QStringList{n, i, d}); }
    QString nameText() const override { return values().toStringList().value(0); }
};

struct Rows {
    explicit Rows(int count) {
        const int favourites = std::max(1, count / 10);
        names = {QStringList(), QStringList()};
        for (int i = 0; i < count; ++i)
            names[i < favourites ? 0 : 1] << QStringLiteral("Device %1").arg(i);
    }
    int total() const { return int(names[0].size() + names[1].size()); }
    IndexPath path(int flat) const {
        return flat < names[0].size() ? IndexPath{0, flat} : IndexPath{1, flat - int(names[0].size())};
    }
    static int height(IndexPath p) { return p.section == 0 ? 96 : 80; }
    template <typename Table> ui::TableViewCell* cell(Table* table, IndexPath p) const {
        auto* cell = table->dequeueReusableCell(QStringLiteral("device"), p);
        dynamic_cast<DeviceRow*>(cell)->setTexts(
            names[p.section][p.row], QStringLiteral("6F1C2A9E-44B1-4C0B-%1").arg(p.row, 12, 10, QLatin1Char('0')),
            QStringLiteral("%1 m").arg((p.row % 97) / 10.0, 0, 'f', 1));
        return cell;
    }
    static QWidget* header(int section) {
        return new QLabel(section == 0 ? QStringLiteral("Favorite devices") : QStringLiteral("Suspicious devices:"));
    }
    QList<QStringList> names;
};

template <typename Table, typename Source, typename Delegate> struct Adapter : Source, Delegate {
    explicit Adapter(Rows& rows) : rows(rows) {}
    int numberOfSections(Table*) override { return 2; }
    int numberOfRows(Table*, int s) override { return int(rows.names[s].size()); }
    ui::TableViewCell* cellForRow(Table* t, IndexPath p) override { return rows.cell(t, p); }
    int heightForRow(Table*, IndexPath p) override { return Rows::height(p); }
    QWidget* viewForHeader(Table*, int s) override { return Rows::header(s); }
    int heightForHeader(Table*, int) override { return 24; }
    QWidget* viewForFooter(Table*, int) override { return new QWidget; }
    int heightForFooter(Table*, int) override { return 1; }
    Rows& rows;
};

struct Results {
    Samples firstLoad, reload, reloadFrame, scrollFrame;
    std::vector<QString> changedTexts;
    std::map<int, QImage> views; // by scroll position
    bool cutShort = false;
};

template <typename Table, typename Source, typename Delegate>
Results run(int rowCount, int reloads, double budgetSeconds, const std::map<int, QImage>* compareWith,
            bool painted = false) {
    Rows rows(rowCount);
    Adapter<Table, Source, Delegate> adapter(rows);
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    auto* table = new Table;
    column->addWidget(table);
    table->dataSource = &adapter;
    table->delegate = &adapter;
    table->registerCell(QStringLiteral("device"), [painted](const QString& id) -> ui::TableViewCell* {
        if (painted) return new PaintedDeviceCell(id);
        return new DeviceCell(id);
    });
    window.resize(390, 844);
    window.show();
    // Painting needs the window on its (offscreen) screen.
    while (!window.windowHandle() || !window.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    settle();

    Results out;
    time(out.firstLoad, [&] {
        table->reloadData();
        settle();
        table->repaint();
    });
    const auto budget = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(budgetSeconds));
    auto deadline = Clock::now() + budget;
    for (int i = 0; i < reloads; ++i) {
        if (i >= minimumRuns && Clock::now() > deadline) {
            out.cutShort = true;
            break;
        }
        const IndexPath changed = rows.path(int((std::int64_t(i) * 7919) % rows.total()));
        rows.names[changed.section][changed.row] = QStringLiteral("Changed %1").arg(i);
        const double c0 = cpuMs();
        const auto t0 = Clock::now();
        table->reloadData();
        settle();
        const double c1 = cpuMs();
        const auto t1 = Clock::now();
        table->repaint();
        out.reload.add(ms(t1 - t0), c1 - c0);
        out.reloadFrame.add(ms(Clock::now() - t0), cpuMs() - c0);
        auto* cell = dynamic_cast<DeviceRow*>(table->cellForRow(changed));
        out.changedTexts.push_back(cell ? cell->nameText() : QString());
    }

    // The scroll runs on the original rows, so both tables show the same whatever their reload count.
    rows = Rows(rowCount);
    table->reloadData();
    settle();
    table->verticalScrollBar()->setValue(0);
    auto* bar = table->verticalScrollBar();
    const int step = std::max(1, table->viewport()->height() / 3);
    deadline = Clock::now() + budget;
    int frame = 0;
    for (int y = 0;; y = std::min(y + step, bar->maximum()), ++frame) {
        if (frame >= minimumRuns && Clock::now() > deadline) {
            out.cutShort = true;
            break;
        }
        time(out.scrollFrame, [&] {
            bar->setValue(y);
            table->repaint();
        });
        const bool sampled = frame % 50 == 0 || y == bar->maximum();
        if (sampled && (!compareWith || compareWith->count(y))) out.views[y] = table->viewport()->grab().toImage();
        if (y == bar->maximum()) break;
    }
    return out;
}

long peakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rowCount = argc > 1 ? std::max(10, std::atoi(argv[1])) : 5000;
    const int reloads = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1000;
    const double budget = argc > 3 ? std::max(1.0, std::atof(argv[3])) : 20.0;
    const int peerRowLimit = argc > 4 ? std::atoi(argv[4]) : 10000;

    std::printf("table of %d rows in 2 sections (%d + %d), view 390x844, offscreen raster; %d reloads, one row "
                "changed each\n",
                rowCount, std::max(1, rowCount / 10), rowCount - std::max(1, rowCount / 10), reloads);
    std::printf("  %-20s %6s   wall %8s %8s %8s   cpu %8s %8s   (ms)\n", "", "n", "median", "p95", "max", "median",
                "p95");

    const Results model =
        run<ui::TableView, ui::TableViewDataSource, ui::TableViewDelegate>(rowCount, reloads, 1e9, nullptr);
    const long modelRss = peakRssMb();
    std::printf("item model, cells in view\n");
    model.firstLoad.print("first load + paint");
    model.reload.print("reload");
    model.reloadFrame.print("reload + paint");
    model.scrollFrame.print("scroll frame");

    const Results painted =
        run<ui::TableView, ui::TableViewDataSource, ui::TableViewDelegate>(rowCount, reloads, 1e9, nullptr, true);
    std::printf("item model, cells in view painted by their delegate\n");
    painted.firstLoad.print("first load + paint");
    painted.reload.print("reload");
    painted.reloadFrame.print("reload + paint");
    painted.scrollFrame.print("scroll frame");
    if (painted.changedTexts != model.changedTexts) {
        std::printf("checks: the painted rows' changed texts differ from the labelled rows'\n");
        return 1;
    }

    if (rowCount > peerRowLimit) {
        std::printf("widget per row (before): not run above %d rows; its first load and each reload grow with the "
                    "square of the row count (see the 5,000-row run)\n",
                    peerRowLimit);
        return 0;
    }
    const Results peer = run<bench::WidgetPerRowTableView, bench::WidgetPerRowDataSource, bench::WidgetPerRowDelegate>(
        rowCount, reloads, budget, &model.views);
    std::printf("widget per row (before)%s\n", peer.cutShort ? ", stopped at its time budget" : "");
    peer.firstLoad.print("first load + paint");
    peer.reload.print("reload");
    peer.reloadFrame.print("reload + paint");
    peer.scrollFrame.print("scroll frame");

    const std::size_t common = std::min(model.changedTexts.size(), peer.changedTexts.size());
    const bool textsEqual =
        std::equal(model.changedTexts.begin(), model.changedTexts.begin() + long(common), peer.changedTexts.begin());
    int same = 0;
    const QString dump = qEnvironmentVariable("LUMIVEX_BENCH_DUMP"); // a folder for the views that differ
    for (const auto& [y, image] : peer.views) {
        if (model.views.at(y) == image) {
            ++same;
        } else if (!dump.isEmpty()) {
            model.views.at(y).save(QStringLiteral("%1/model-%2.png").arg(dump).arg(y));
            image.save(QStringLiteral("%1/peer-%2.png").arg(dump).arg(y));
        }
    }
    const bool ok = textsEqual && same == int(peer.views.size()) && !peer.views.empty();
    std::printf("checks: changed row's text equal after %zu common reloads: %s; view pixels equal at %d of %zu "
                "sampled scroll positions\n",
                common, textsEqual ? "yes" : "NO", same, peer.views.size());
    std::printf("peak resident size: %ld MB after the item-model table, %ld MB after both\n", modelRss, peakRssMb());
    return ok ? 0 : 1;
}
