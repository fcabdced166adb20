#include "BluetoothScannerViewController.h"

#include "Details/DetailsBLEModel.h"
#include "Details/DetailsBluetoothViewController.h"
#include "DeviceKindWords.h"
#include "Views/ScannerTableViewCell.h"

#include "Manager/Bluetooth/DeviceManager.h"
#include "Manager/CoreData/StoreReason.h"
#include "Manager/Sound/SoundManager.h"
#include "Platform/Core/Scheduler.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TabBarController.h"
#include "UI/Alert/AlertManager.h"
#include "UI/Controls/ListDetailSplit.h"
#include "UI/Controls/NoticeLabel.h"
#include "UI/Controls/ResultSectionHeader.h"
#include "UI/Controls/ScanRunView.h"
#include "UI/Localization/L10n.h"
#include "UI/Screens/AlertPresenter.h"
#include "UI/Theme/Colors.h"
#include "UI/Theme/Fonts.h"

#include <QStringList>

#include <algorithm>

namespace lumivex {

namespace {
constexpr int noticeInset = 16;
constexpr int noticeGap = 12;
} // namespace

BluetoothScannerViewController::BluetoothScannerViewController(
    std::shared_ptr<BluetoothScannerViewModelInput> viewModel, std::unique_ptr<BluetoothScanSession> session,
    BluetoothScannerDependencies dependencies)
    : SceneViewController(viewModel), viewModel(std::move(viewModel)), dataScanning(session->dataScanning()),
      session_(std::move(session)), dependencies_(std::move(dependencies)),
      deviceScannerViewModel_(dependencies_.deviceManager, dependencies_.scheduler), unit_(dependencies_.preferences) {
    setTitle(L10n::scannerTitleBLE());
    backButton_ = new Buttons(ButtonKind::back);
    connect(backButton_, &QPushButton::clicked, this, [this] { backButtonClickWithSender(backButton_); });
}

BluetoothScannerViewController::~BluetoothScannerViewController() {
    pendingReload_.cancel();
    deviceScannerViewModel_.delegate = nullptr;
    if (backButton_ && !backButton_->parent()) delete backButton_.data();
}

ScanRunView* BluetoothScannerViewController::scanRunView() {
    if (!scanRunView_) scanRunView_ = new ScanRunView(dependencies_.scheduler);
    return scanRunView_;
}

ui::AnimationView* BluetoothScannerViewController::animationView() {
    return scanRunView()->animationView();
}

ui::ImageView* BluetoothScannerViewController::imageScanner() {
    return scanRunView()->imageScanner();
}

QLabel* BluetoothScannerViewController::labelNumber() {
    return scanRunView()->labelNumber();
}

Buttons* BluetoothScannerViewController::backButton() {
    return backButton_;
}

bool BluetoothScannerViewController::isCounting() const {
    return !scanRunView_ || !scanRunView_->isFinished();
}

QLabel* BluetoothScannerViewController::noticeLabel() {
    if (!noticeLabel_) {
        noticeLabel_ = new NoticeLabel();
        noticeLabel_->setObjectName(QStringLiteral("bluetoothNotice"));
    }
    return noticeLabel_;
}

void BluetoothScannerViewController::updateNotice() {
    QStringList lines;
    if (flooded_) lines << L10n::scannerFlooded().arg(dependencies_.deviceManager.bluetoothManager().maxPeripherals());
    if (!historyStatus_)
        lines << (historyStatus_.error().is(StoreReason::diskFull) ? L10n::messagesHistoryNotSavedDiskFull()
                                                                   : L10n::messagesHistoryNotSaved());
    const QString text = lines.join(u'\n');
    if (text == noticeLabel()->text() && noticeLabel_->isHidden() == text.isEmpty()) return;
    noticeLabel_->setText(text);
    noticeLabel_->setVisible(!text.isEmpty());
    if (!text.isEmpty()) noticeLabel_->raise();
    if (scanRunView_) scanRunView_->relayout();
    viewDidLayoutSubviews();
}

ui::TableView* BluetoothScannerViewController::tableView() {
    if (!tableView_) {
        tableView_ = new ui::TableView();
        tableView_->rowHeight = ScannerTableViewCell::rowHeight;
        tableView_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        tableView_->registerCell(ScannerTableViewCell::reuseIdentifier,
                                 [this](const QString&) { return new ScannerTableViewCell(&unit_); });
        tableView_->dataSource = this;
        tableView_->delegate = this;
        tableView_->hide();
    }
    return tableView_;
}

void BluetoothScannerViewController::viewDidLoad() {
    SceneViewController::viewDidLoad();
    deviceScannerViewModel_.delegate = this;
    sections = {BluetoothScreenSection::myDevices()};

    QWidget* root = view();
    tableView()->setParent(root);
    split_ = new ListDetailSplit(this, tableView_);
    scanRunView()->setParent(root);
    scanRunView_->show();
    // Under the scanning picture while the count runs, above the list once it is shown.
    noticeLabel()->hide();
    scanRunView_->addAccessory(noticeLabel_);
    connect(scanRunView_, &ScanRunView::counted, this, [this] {
        if (auto* tabs = tabBarController()) tabs->setTabBarHidden(true);
    });
    connect(scanRunView_, &ScanRunView::finished, this, &BluetoothScannerViewController::endScan);
    // A history that cannot be saved (a full disk) is said here; the scan goes on.
    historyStatus_ = session_->historyStatus();
    session_->onHistoryStatusChanged = [this](const Status& status) {
        historyStatus_ = status;
        updateNotice();
    };
    updateNotice();
    scanRunView_->start();
    navigationItem().hidesBackButton = true;
    if (auto* nav = navigationController()) nav->setNavigationBarHidden(true, false);
    viewDidLayoutSubviews();
}

void BluetoothScannerViewController::viewWillAppear(bool animated) {
    session_->start();
    navigationItem().leftBarButtonItems = {ui::BarButtonItem::withView(backButton_)};
    updateNavigationBar();
    // A finished scan hides its animation for good: only a running count plays it.
    scanRunView()->play();
    reloadTable(true);
    SceneViewController::viewWillAppear(animated);
}

void BluetoothScannerViewController::viewWillDisappear(bool) {
    setBarsHidden(false, false);
}

void BluetoothScannerViewController::setBarsHidden(bool navigationBarHidden, bool tabBarHidden) {
    if (auto* nav = navigationController()) nav->setNavigationBarHidden(navigationBarHidden, false);
    if (auto* tabs = tabBarController()) tabs->setTabBarHidden(tabBarHidden);
}

void BluetoothScannerViewController::viewDidLayoutSubviews() {
    if (!tableView_ || !scanRunView_ || !split_) return;
    // The count keeps the readable column; the list, once shown, has its details beside it
    // on a wide window.
    const int whole = view()->width();
    const int column = std::min(whole, ListDetailSplit::columnWidth);
    scanRunView_->setGeometry((whole - column) / 2, 0, column, view()->height());
    split_->setActive(!isCounting());
    split_->layout();
    const QRect area = split_->listArea();
    const int w = isCounting() ? whole : area.width();
    const int h = view()->height();
    if (isCounting()) {
        tableView_->setGeometry(0, 0, w, h);
        return;
    }
    const bool noticeShown = noticeLabel_ && !noticeLabel_->isHidden();
    const int noticeWidth = std::max(0, w - 2 * noticeInset);
    const int noticeHeight = noticeShown ? noticeLabel_->heightForWidth(noticeWidth) : 0;
    if (noticeShown) noticeLabel_->setGeometry(noticeInset, noticeGap, noticeWidth, noticeHeight);
    const int top = noticeShown ? noticeHeight + 2 * noticeGap : 0;
    const QRect list(0, top, w, std::max(0, h - top));
    tableView_->setGeometry(report_ ? report_->placeAtBottom(list) : list);
}

void BluetoothScannerViewController::endScan() {
    navigationItem().hidesBackButton = false;
    updateNavigationBar();
    if (auto* nav = navigationController()) nav->setNavigationBarHidden(false, false);
    // The one re-sort the user sees: the count is over, the list settles in full order.
    for (auto& section : sections)
        section.arrange();
    tableView()->show();
    reloadTable(true);
    if (auto* tabs = tabBarController()) tabs->setTabBarHidden(false);
    session_->finish();
    // The notice goes from under the picture to over the list.
    const bool noticeShown = noticeLabel_ && !noticeLabel_->isHidden();
    noticeLabel()->setParent(view());
    noticeLabel_->setVisible(noticeShown);
    if (dependencies_.saveDialog && !report_)
        report_ = new ScanReportControls(view(), dependencies_.saveDialog, dependencies_.scheduler,
                                         session_->reportReader(), [this] { viewDidLayoutSubviews(); });
    viewDidLayoutSubviews();
    if (onCountEnded) onCountEnded();
}

void BluetoothScannerViewController::reloadTable(bool now) {
    // A hidden table is brought up to date when it is shown; until then a list costs nothing.
    if (!tableView_ || tableView_->isHidden()) return;
    // A busy room sends hundreds of lists a second; the eye takes one a frame.
    Scheduler& scheduler = dependencies_.scheduler;
    const double time = scheduler.now();
    if (!now && lastReload_ >= 0 && time - lastReload_ < reloadSeconds) {
        if (!pendingReload_)
            pendingReload_ = scheduler.after(lastReload_ + reloadSeconds - time, [this] { reloadTable(true); });
        return;
    }
    pendingReload_.cancel();
    pendingReload_ = {};
    lastReload_ = time;
    tableView_->reloadData();
}

void BluetoothScannerViewController::didUpdateDevices(const std::vector<DeviceBLEScannerCellViewModel>& devices) {
    // More senders than are kept: someone may be flooding the room.
    const bool flooded = deviceScannerViewModel_.deviceManager.devices().droppedCount() > 0;
    if (flooded != flooded_) {
        flooded_ = flooded;
        updateNotice();
    }
    // The session has written the list to the history already. While the user looks at the
    // list, rows already shown keep their places and newcomers are placed by the rule; the
    // list is put in full order only while hidden and when the count ends.
    const bool shown = !isCounting();
    std::vector<BluetoothScreenSection> fresh = BluetoothScreenSection::split(devices);
    for (auto& section : fresh) {
        std::vector<QString> shownKeys;
        if (shown)
            for (const auto& old : sections)
                if (old.kind == section.kind) shownKeys = old.keys();
        section.arrange(shownKeys);
    }
    sections = std::move(fresh);
    reloadTable();
}

void BluetoothScannerViewController::didChangePowerState(bool isOn) {
    if (!isOn) dependencies_.alerts.showBluetoothAlert(this);
}

void BluetoothScannerViewController::didChangeAuthorization(bool isAuthorized) {
    if (!isAuthorized) dependencies_.alerts.showBluetoothAlert(this);
}

void BluetoothScannerViewController::backButtonClickWithSender(Buttons*) {
    viewModel->goBack();
}

int BluetoothScannerViewController::numberOfSections(ui::TableView*) {
    return int(sections.size());
}

int BluetoothScannerViewController::numberOfRows(ui::TableView*, int section) {
    return int(sections[std::size_t(section)].devices.size());
}

ui::TableViewCell* BluetoothScannerViewController::cellForRow(ui::TableView* table, ui::IndexPath indexPath) {
    auto* cell = static_cast<ScannerTableViewCell*>(
        table->dequeueReusableCell(ScannerTableViewCell::reuseIdentifier, indexPath));
    const auto& section = sections[std::size_t(indexPath.section)];
    const auto& row = section.devices[std::size_t(indexPath.row)];
    // Risky kinds in the section's alert colour, harmless ones neutral.
    if (section.kind == BluetoothScreenSection::Kind::otherDevices && BluetoothScreenSection::isHarmless(row))
        cell->style(Colors::hexEBEBEB(), Colors::textMain());
    else
        cell->style(section.lightColor(), section.mainColor());
    cell->setDeviceViewModel(row);
    return cell;
}

int BluetoothScannerViewController::heightForRow(ui::TableView* table, ui::IndexPath indexPath) {
    const Device& device = *sections[std::size_t(indexPath.section)].devices[std::size_t(indexPath.row)].device;
    const int width = table->viewport()->width();
    // Devices come and go in a busy room: heights of devices no longer listed are let go.
    if (width != rowHeightsWidth_ || std::size_t(rowHeights_.size()) > 4 * BluetoothManager::defaultMaxPeripherals) {
        rowHeights_.clear();
        rowHeightsWidth_ = width;
    }
    // Asked for every row on every reload: measured again only when the name or kind changed.
    const DeviceKind kind = device.verdict ? device.verdict->kind : DeviceKind::unknown;
    RowHeight& known = rowHeights_[device.id];
    if (known.height < 0 || known.kind != kind || known.name != device.name) {
        known = {device.name, kind, ScannerTableViewCell::heightFor(device, width)};
    }
    return known.height;
}

int BluetoothScannerViewController::heightForHeader(ui::TableView*, int) {
    return ResultSectionHeader::height();
}

QWidget* BluetoothScannerViewController::viewForHeader(ui::TableView* table, int section) {
    const auto& s = sections[std::size_t(section)];
    auto& header = headers_[s.kind == BluetoothScreenSection::Kind::myDevices ? 0 : 1];
    if (!header) header = new ResultSectionHeader(s.group(), table->viewport());
    return header;
}

void BluetoothScannerViewController::didSelectRow(ui::TableView*, ui::IndexPath indexPath) {
    const auto& row = sections[std::size_t(indexPath.section)].devices[std::size_t(indexPath.row)];
    auto* finder = new DetailsBluetoothViewController(
        dependencies_.deviceManager, dependencies_.makeSoundManager ? dependencies_.makeSoundManager() : nullptr,
        dependencies_.scheduler, dependencies_.alerts);
    finder->setDeviceModel(std::make_shared<DetailsBLEModel>(row.device, row.isTracking));
    finder->setPreferences(&dependencies_.preferences);
    split_->open(finder);
}

} // namespace lumivex
