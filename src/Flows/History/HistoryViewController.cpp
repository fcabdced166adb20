#include "HistoryViewController.h"

#include "DetailsHistoryViewController.h"
#include "SpinnerHistoryViewController.h"
#include "Views/HistoryTableViewCell.h"

#include "Platform/Core/Scheduler.h"
#include "Platform/Resources/ResourceBundle.h"
#include "Platform/UI/AlertController.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/SegmentedControl.h"
#include "UI/Controls/ListDetailSplit.h"
#include "UI/Controls/NoticeLabel.h"
#include "UI/Localization/L10n.h"
#include "UI/Theme/Colors.h"
#include "UI/Theme/Fonts.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>

namespace lumivex {

namespace {
constexpr int switchTop = 24;
constexpr int switchInset = 16;
constexpr int switchHeight = 40;
constexpr int tableGap = 24;
constexpr int failureGap = 12;
constexpr int deleteSide = 24;
constexpr double spinnerSeconds = 1.0;
const QString wifiEntity = QStringLiteral("WiFiDevice");
const QString bleEntity = QStringLiteral("BLEDevice");
} // namespace

HistoryViewController::HistoryViewController(std::shared_ptr<HistoryViewModelInput> viewModel,
                                             std::shared_ptr<HistoryLoader> loader, Scheduler& scheduler,
                                             std::shared_ptr<SaveFileDialog> saveDialog)
    : SceneViewController(viewModel), viewModel(std::move(viewModel)), loader_(std::move(loader)),
      scheduler_(scheduler), saveDialog_(std::move(saveDialog)) {
    setTitle(L10n::historyTitle());
    deleteButton();
}

HistoryViewController::~HistoryViewController() {
    // Reads still on their way find the screen gone.
    ++wifiGeneration_;
    ++bleGeneration_;
    if (deleteButton_ && !deleteButton_->parent()) delete deleteButton_.data();
}

ui::SegmentedControl* HistoryViewController::segmentControl() {
    if (!segmentControl_) {
        segmentControl_ = new ui::SegmentedControl({L10n::historyWifi(), L10n::historyBluetooth()});
        segmentControl_->setObjectName(QStringLiteral("historyKind"));
        segmentControl_->setTitleFont(Fonts::semibold(15));
        segmentControl_->setColors(Colors::mainBlue(), Colors::mainWhite(), Colors::textMain(), Colors::lightGray());
        connect(segmentControl_, &ui::SegmentedControl::valueChanged, this,
                [this] { segmentedControlValueChanged(segmentControl_); });
    }
    return segmentControl_;
}

ui::TableView* HistoryViewController::tableView() {
    if (!tableView_) {
        tableView_ = new ui::TableView();
        tableView_->setObjectName(QStringLiteral("historyList"));
        tableView_->setAccessibleName(title());
        tableView_->registerCell(HistoryTableViewCell::reuseIdentifier,
                                 [](const QString&) { return new HistoryTableViewCell(); });
        tableView_->rowHeight = HistoryTableViewCell::cellHeight;
        tableView_->dataSource = this;
        tableView_->delegate = this;
        // Delete and the row's menu reach the list wherever its focus or pointer is.
        tableView_->installEventFilter(this);
        tableView_->viewport()->installEventFilter(this);
    }
    return tableView_;
}

QPushButton* HistoryViewController::deleteButton() {
    if (!deleteButton_) {
        deleteButton_ = new QPushButton();
        deleteButton_->setObjectName(QStringLiteral("historyDelete"));
        deleteButton_->setIcon(ResourceBundle::icon(QStringLiteral("History/Delete")));
        deleteButton_->setIconSize(QSize(deleteSide, deleteSide));
        deleteButton_->setFixedSize(deleteSide + 8, deleteSide + 8);
        deleteButton_->setFlat(true);
        deleteButton_->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
        deleteButton_->setAccessibleName(L10n::historyDeleteButton());
        deleteButton_->setToolTip(L10n::historyDeleteButton());
        // Touch-up: a click is a press and a release on the button.
        connect(deleteButton_, &QPushButton::clicked, this, [this] { deleteTapped(); });
    }
    return deleteButton_;
}

QLabel* HistoryViewController::failureLabel() {
    if (!failureLabel_) {
        failureLabel_ = new NoticeLabel(L10n::historyReadFailed());
        failureLabel_->setObjectName(QStringLiteral("historyFailure"));
    }
    return failureLabel_;
}

void HistoryViewController::viewDidLoad() {
    QWidget* root = view();
    segmentControl()->setParent(root);
    tableView()->setParent(root);
    failureLabel()->setParent(root);
    segmentControl_->show();
    tableView_->show();
    split_ = new ListDetailSplit(this, tableView_);
    navigationItem().rightBarButtonItems = {ui::BarButtonItem::withView(deleteButton())};
    updateNavigationBar();
    SceneViewController::viewDidLoad();
    tableView_->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(Colors::mainWhite().name()));
    viewDidLayoutSubviews();
}

void HistoryViewController::viewWillAppear(bool animated) {
    showSpinner();
    // The kind on display is read first and the other once it is in: two reads at once would
    // share the machine and keep the list the user is looking at waiting for both.
    QPointer<HistoryViewController> self(this);
    if (isWiFiSelected())
        fetchWiFi([self] {
            if (self) self->fetchBLE();
        });
    else
        fetchBLE([self] {
            if (self) self->fetchWiFi();
        });
    SceneViewController::viewWillAppear(animated);
}

void HistoryViewController::viewDidDisappear(bool) {
    // What is not shown is not kept: the next appearance reads both kinds again.
    ++wifiGeneration_;
    ++bleGeneration_;
    coreDataWiFi.reset();
    sortedDataWiFi.clear();
    wifiCounts_.clear();
    wifiNext_.reset();
    wifiFetching_ = false;
    coreDataBLE.reset();
    sortedDataBLE.clear();
    bleCounts_.clear();
    bleNext_.reset();
    bleFetching_ = false;
    updateDeleteButton();
    if (split_) split_->close();
    if (tableView_) tableView_->reloadData();
}

void HistoryViewController::viewDidLayoutSubviews() {
    if (!isViewLoaded() || !tableView_ || !split_) return;
    // From a wide window on, the list keeps a column of its own and the details stand beside.
    const QRect area = split_->listArea();
    split_->layout();
    const int w = area.width();
    const int h = area.height();
    const int switchWidth = std::max(segmentControl_->minimumSizeHint().width(), w - 2 * switchInset);
    segmentControl_->setGeometry((w - switchWidth) / 2, switchTop, switchWidth, switchHeight);
    int top = switchTop + switchHeight + tableGap;
    if (!failureLabel_->isHidden()) {
        const int width = std::max(0, w - 2 * switchInset);
        const int height = failureLabel_->heightForWidth(width);
        failureLabel_->setGeometry(switchInset, switchTop + switchHeight + failureGap, width, height);
        top = failureLabel_->geometry().bottom() + 1 + failureGap;
    }
    tableView_->setGeometry(0, top, w, std::max(0, h - top));
    if (spinner_ && spinner_->isViewLoaded()) spinner_->view()->setGeometry(view()->rect());
}

bool HistoryViewController::isWiFiSelected() const {
    return !segmentControl_ || segmentControl_->selectedSegmentIndex() == 0;
}

void HistoryViewController::segmentedControlValueChanged(ui::SegmentedControl*) {
    updateFailureLine();
    updateDeleteButton();
    if (split_) split_->close();
    if (!tableView_) return;
    // The other kind starts at its newest scan, not as far down as the last one was scrolled
    // (which would also read pages the user has not asked for).
    tableView_->verticalScrollBar()->setValue(0);
    tableView_->reloadData();
}

void HistoryViewController::showSpinner() {
    if (!isViewLoaded()) return;
    delete spinner_.data();
    auto* spinner = new SpinnerHistoryViewController(this);
    spinner_ = spinner;
    spinner->view()->setParent(view());
    spinner->view()->setGeometry(view()->rect());
    spinner->view()->show();
    spinner->view()->raise();
    QPointer<SpinnerHistoryViewController> shown(spinner);
    scheduler_.after(spinnerSeconds, [shown] { delete shown.data(); });
}

namespace {
// Keeps one kind's first page: its records and scans, or nothing when it failed.
template <class Record>
void keep(Result<HistoryLoader::History<Record>> result, std::shared_ptr<const std::vector<Record>>& records,
          QStringList& labels, std::vector<ScanCount>& counts, std::optional<HistoryLoader::PageKey>& next,
          bool& failed) {
    failed = !result;
    records = result ? result->records : nullptr;
    labels = result ? std::move(result->scans.labels) : QStringList();
    counts = result ? std::move(result->scans.counts) : std::vector<ScanCount>();
    next = result ? result->next : std::nullopt;
}

// Adds a following page to a kind's records and scans. A page never splits a scan, so its
// scans follow the loaded ones as they are. A failed read keeps what is loaded and reads no
// further.
template <class Record>
void append(Result<HistoryLoader::History<Record>> result, std::shared_ptr<const std::vector<Record>>& records,
            QStringList& labels, std::vector<ScanCount>& counts, std::optional<HistoryLoader::PageKey>& next,
            bool& failed) {
    if (!result) {
        failed = true;
        next.reset();
        return;
    }
    next = result->next;
    if (!result->records || result->records->empty()) return;
    // The loaded list is shared with details already open, so the longer one is a new list.
    auto joined = std::make_shared<std::vector<Record>>();
    joined->reserve((records ? records->size() : 0) + result->records->size());
    if (records) joined->insert(joined->end(), records->begin(), records->end());
    joined->insert(joined->end(), result->records->begin(), result->records->end());
    records = std::move(joined);
    labels += result->scans.labels;
    counts.insert(counts.end(), result->scans.counts.begin(), result->scans.counts.end());
}
} // namespace

void HistoryViewController::fetchWiFi(std::function<void()> then) {
    QPointer<HistoryViewController> self(this);
    wifiFetching_ = false;
    loader_->fetchWiFiHistoryPage(std::nullopt, pageRecords,
                                  [self, generation = ++wifiGeneration_, then](Result<HistoryLoader::WiFiHistory> r) {
                                      if (self && generation == self->wifiGeneration_) {
                                          keep(std::move(r), self->coreDataWiFi, self->sortedDataWiFi,
                                               self->wifiCounts_, self->wifiNext_, self->wifiReadFailed_);
                                          self->readCameIn();
                                      }
                                      if (then) then();
                                  });
}

void HistoryViewController::fetchBLE(std::function<void()> then) {
    QPointer<HistoryViewController> self(this);
    bleFetching_ = false;
    loader_->fetchBLEHistoryPage(std::nullopt, pageRecords,
                                 [self, generation = ++bleGeneration_, then](Result<HistoryLoader::BLEHistory> r) {
                                     if (self && generation == self->bleGeneration_) {
                                         keep(std::move(r), self->coreDataBLE, self->sortedDataBLE, self->bleCounts_,
                                              self->bleNext_, self->bleReadFailed_);
                                         self->readCameIn();
                                     }
                                     if (then) then();
                                 });
}

void HistoryViewController::fetchMoreWiFi() {
    if (!wifiNext_ || wifiFetching_) return;
    wifiFetching_ = true;
    QPointer<HistoryViewController> self(this);
    loader_->fetchWiFiHistoryPage(wifiNext_, pageRecords,
                                  [self, generation = wifiGeneration_](Result<HistoryLoader::WiFiHistory> r) {
                                      // A page read before a delete, a fresh read or the screen leaving is dropped.
                                      if (!self || generation != self->wifiGeneration_) return;
                                      self->wifiFetching_ = false;
                                      const int before = int(self->sortedDataWiFi.size());
                                      append(std::move(r), self->coreDataWiFi, self->sortedDataWiFi, self->wifiCounts_,
                                             self->wifiNext_, self->wifiReadFailed_);
                                      self->pageCameIn(true, before, int(self->sortedDataWiFi.size()));
                                  });
}

void HistoryViewController::fetchMoreBLE() {
    if (!bleNext_ || bleFetching_) return;
    bleFetching_ = true;
    QPointer<HistoryViewController> self(this);
    loader_->fetchBLEHistoryPage(bleNext_, pageRecords,
                                 [self, generation = bleGeneration_](Result<HistoryLoader::BLEHistory> r) {
                                     if (!self || generation != self->bleGeneration_) return;
                                     self->bleFetching_ = false;
                                     const int before = int(self->sortedDataBLE.size());
                                     append(std::move(r), self->coreDataBLE, self->sortedDataBLE, self->bleCounts_,
                                            self->bleNext_, self->bleReadFailed_);
                                     self->pageCameIn(false, before, int(self->sortedDataBLE.size()));
                                 });
}

void HistoryViewController::pageCameIn(bool wifi, int rowsBefore, int rowsAfter) {
    updateFailureLine();
    // Only the list on display is told; the other one is reloaded when it is switched to.
    if (!tableView_ || wifi != isWiFiSelected() || rowsAfter <= rowsBefore) return;
    QList<ui::IndexPath> added;
    added.reserve(rowsAfter - rowsBefore);
    for (int row = rowsBefore; row < rowsAfter; ++row)
        added.push_back({0, row});
    tableView_->insertRows(std::move(added));
}

bool HistoryViewController::canFetchMore(ui::TableView*, int) {
    return isWiFiSelected() ? wifiNext_ && !wifiFetching_ : bleNext_ && !bleFetching_;
}

void HistoryViewController::fetchMore(ui::TableView*, int) {
    if (isWiFiSelected())
        fetchMoreWiFi();
    else
        fetchMoreBLE();
}

void HistoryViewController::updateDeleteButton() {
    deleteButton()->setEnabled(!(isWiFiSelected() ? sortedDataWiFi : sortedDataBLE).isEmpty());
}

void HistoryViewController::readCameIn() {
    updateFailureLine();
    updateDeleteButton();
    if (tableView_) tableView_->reloadData();
}

void HistoryViewController::updateFailureLine() {
    if (!failureLabel_) return;
    const bool failed = isWiFiSelected() ? wifiReadFailed_ : bleReadFailed_;
    if (failed == !failureLabel_->isHidden()) return;
    failureLabel_->setVisible(failed);
    viewDidLayoutSubviews();
}

void HistoryViewController::deleteTapped() {
    // Deleting cannot be undone: the user says yes first.
    const bool wifi = isWiFiSelected();
    auto* alert = new ui::AlertController(wifi ? L10n::historyDeleteWifiTitle() : L10n::historyDeleteBluetoothTitle(),
                                          L10n::historyDeleteMessage());
    QPointer<HistoryViewController> self(this);
    alert->addAction({L10n::historyDelete(), ui::AlertActionStyle::destructive, [self, wifi] {
                          if (self) self->deleteShownKind(wifi);
                      }});
    alert->addAction({L10n::alertCancel(), ui::AlertActionStyle::cancel, {}});
    present(alert, true);
}

void HistoryViewController::deleteShownKind(bool wifi) {
    loader_->deleteAllRecords(wifi ? wifiEntity : bleEntity);
    // The lists are emptied whatever the store said; the next appearance reads it again.
    if (wifi) {
        ++wifiGeneration_;
        coreDataWiFi.reset();
        sortedDataWiFi.clear();
        wifiCounts_.clear();
        wifiNext_.reset();
        wifiFetching_ = false;
    } else {
        ++bleGeneration_;
        coreDataBLE.reset();
        sortedDataBLE.clear();
        bleCounts_.clear();
        bleNext_.reset();
        bleFetching_ = false;
    }
    if (split_) split_->close();
    updateDeleteButton();
    if (tableView_) tableView_->reloadData();
}

namespace {
// The moments of a scan's records, [first, last]: invalid ones when none has a date.
template <class Record, class Label, class Date>
std::pair<QDateTime, QDateTime> rangeOf(const std::vector<Record>& records, const QString& label, Label labelOf,
                                        Date dateOf) {
    QDateTime first;
    QDateTime last;
    for (const Record& record : records) {
        if (record.*labelOf != label) continue;
        const QDateTime& when = record.*dateOf;
        if (!when.isValid()) continue;
        if (!first.isValid() || when < first) first = when;
        if (!last.isValid() || when > last) last = when;
    }
    if (!first.isValid()) return {};
    return {first, last.addMSecs(1)};
}
} // namespace

void HistoryViewController::deleteScanTapped(int row) {
    const bool wifi = isWiFiSelected();
    const QString label = (wifi ? sortedDataWiFi : sortedDataBLE).value(row);
    if (label.isEmpty()) return;
    // Deleting cannot be undone: the user says yes first; Enter and Escape keep the scan.
    auto* alert = new ui::AlertController(L10n::historyDeleteScanTitle(), L10n::historyDeleteMessage());
    QPointer<HistoryViewController> self(this);
    alert->addAction({L10n::historyDelete(), ui::AlertActionStyle::destructive, [self, wifi, label] {
                          if (self) self->deleteScanOfRow(wifi, label);
                      }});
    alert->addAction({L10n::alertCancel(), ui::AlertActionStyle::cancel, {}});
    present(alert, true);
}

void HistoryViewController::deleteScanOfRow(bool wifi, const QString& label) {
    const auto [from, until] =
        wifi ? (coreDataWiFi ? rangeOf(*coreDataWiFi, label, &SaveWifi::scannerDataWifi, &SaveWifi::dateScannerWifi)
                             : std::pair<QDateTime, QDateTime>{})
             : (coreDataBLE ? rangeOf(*coreDataBLE, label, &SaveBLE::scannerDataBLE, &SaveBLE::dateScannerBLE)
                            : std::pair<QDateTime, QDateTime>{});
    if (from.isValid()) loader_->deleteScan(wifi ? ScanKind::wifi : ScanKind::ble, from, until);
    if (split_) split_->close();
    // The kind is read again from its newest scan, the deleted one gone.
    if (wifi)
        fetchWiFi();
    else
        fetchBLE();
}

void HistoryViewController::openRowMenu(const QPoint& atViewport, bool fromKeyboard) {
    if (!tableView_) return;
    std::optional<ui::IndexPath> row;
    if (fromKeyboard) {
        row = tableView_->currentIndexPath();
    } else {
        for (QWidget* w = tableView_->viewport()->childAt(atViewport); w && w != tableView_->viewport();
             w = w->parentWidget())
            if (auto* cell = qobject_cast<ui::TableViewCell*>(w)) {
                row = tableView_->indexPathForCell(cell);
                break;
            }
    }
    if (!row) return;
    delete rowMenu_.data();
    auto* menu = new QMenu(tableView_);
    menu->setObjectName(QStringLiteral("historyRowMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* remove =
        menu->addAction(ResourceBundle::icon(QStringLiteral("History/Delete")), L10n::historyDeleteScanButton());
    remove->setShortcut(QKeySequence::Delete);
    QPointer<HistoryViewController> self(this);
    connect(remove, &QAction::triggered, this, [self, r = row->row] {
        if (self) self->deleteScanTapped(r);
    });
    rowMenu_ = menu;
    QPoint at = atViewport;
    if (fromKeyboard)
        if (const auto* cell = tableView_->cellInView(*row)) at = cell->geometry().center();
    menu->popup(tableView_->viewport()->mapToGlobal(at));
}

bool HistoryViewController::eventFilter(QObject* watched, QEvent* event) {
    if (tableView_ && watched == tableView_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Delete && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            if (const auto row = tableView_->currentIndexPath()) {
                deleteScanTapped(row->row);
                return true;
            }
        }
    }
    if (tableView_ && (watched == tableView_ || watched == tableView_->viewport()) &&
        event->type() == QEvent::ContextMenu) {
        auto* menu = static_cast<QContextMenuEvent*>(event);
        const bool keyboard = menu->reason() == QContextMenuEvent::Keyboard;
        const QPoint at =
            watched == tableView_ ? tableView_->viewport()->mapFrom(tableView_, menu->pos()) : menu->pos();
        openRowMenu(at, keyboard);
        return true;
    }
    return SceneViewController::eventFilter(watched, event);
}

ScanCount HistoryViewController::countOfRow(int row) const {
    const auto& counts = isWiFiSelected() ? wifiCounts_ : bleCounts_;
    return row >= 0 && std::size_t(row) < counts.size() ? counts[std::size_t(row)] : ScanCount{};
}

int HistoryViewController::numberOfRows(ui::TableView*, int) {
    return int(isWiFiSelected() ? sortedDataWiFi.size() : sortedDataBLE.size());
}

ui::TableViewCell* HistoryViewController::cellForRow(ui::TableView* table, ui::IndexPath indexPath) {
    auto* cell = static_cast<HistoryTableViewCell*>(
        table->dequeueReusableCell(HistoryTableViewCell::reuseIdentifier, indexPath));
    const bool wifi = isWiFiSelected();
    const QStringList& labels = wifi ? sortedDataWiFi : sortedDataBLE;
    const ScanCount count = countOfRow(indexPath.row);
    cell->configure(wifi ? QStringLiteral("History/wifi") : QStringLiteral("History/bluetooth"),
                    labels.value(indexPath.row), count.total, count.suspicious);
    return cell;
}

int HistoryViewController::heightForRow(ui::TableView*, ui::IndexPath) {
    return HistoryTableViewCell::cellHeight;
}

void HistoryViewController::didSelectRow(ui::TableView*, ui::IndexPath indexPath) {
    auto* details = new DetailsHistoryViewController();
    QPointer<HistoryViewController> self(this);
    const bool wifi = isWiFiSelected();
    // Beside the list, the deleted scan leaves the list at once; pushed, the history reads
    // the store again as it reappears.
    details->onScanDeleted = [self, wifi] {
        if (!self || !self->split_ || !self->split_->details()) return false;
        self->split_->close();
        if (wifi)
            self->fetchWiFi();
        else
            self->fetchBLE();
        return true;
    };
    details->setReporting(loader_, saveDialog_, scheduler_);
    details->selectedSegment = isWiFiSelected();
    if (details->selectedSegment) {
        details->dateWifi = sortedDataWiFi.value(indexPath.row);
        details->dataWifi = coreDataWiFi;
    } else {
        details->dateBLE = sortedDataBLE.value(indexPath.row);
        details->dataBLE = coreDataBLE;
    }
    split_->open(details);
}

} // namespace lumivex
