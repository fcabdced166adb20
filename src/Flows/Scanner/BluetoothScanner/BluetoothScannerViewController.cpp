#include "BluetoothScannerViewController.h"

#include "Details/DetailsBLEModel.h"
#include "Details/DetailsBluetoothViewController.h"
#include "DeviceKindWords.h"
#include "Views/ScannerTableViewCell.h"

#include "Manager/Bluetooth/DeviceManager.h"
#include "Manager/Sound/SoundManager.h"
#include "Platform/Core/Scheduler.h"
#include "Platform/Resources/ResourceBundle.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TabBarController.h"
#include "UI/Alert/AlertManager.h"
#include "UI/Controls/ResultSectionHeader.h"
#include "UI/Localization/L10n.h"
#include "UI/Theme/Colors.h"
#include "UI/Theme/Fonts.h"

#include <algorithm>

namespace lumivex {

namespace {
constexpr int lastShownCount = 100; // "100%"; the tick after it ends the scan
constexpr int countStep = 2;
} // namespace

BluetoothScannerViewController::BluetoothScannerViewController(
    std::shared_ptr<BluetoothScannerViewModelInput> viewModel, BluetoothScannerDependencies dependencies)
    : SceneViewController(viewModel), viewModel(std::move(viewModel)), dataScanning(QDateTime::currentDateTime()),
      dependencies_(std::move(dependencies)), deviceScannerViewModel_(dependencies_.deviceManager),
      history_(dependencies_.store, dataScanning, [] { return L10n::scannerUnknown(); }),
      unit_(dependencies_.preferences) {
    setTitle(L10n::scannerTitleBLE());
    backButton_ = new Buttons(ButtonKind::back);
    connect(backButton_, &QPushButton::clicked, this, [this] { backButtonClickWithSender(backButton_); });
}

BluetoothScannerViewController::~BluetoothScannerViewController() {
    timer_.cancel();
    pendingReload_.cancel();
    deviceScannerViewModel_.delegate = nullptr;
    if (backButton_ && !backButton_->parent()) delete backButton_.data();
}

ui::AnimationView* BluetoothScannerViewController::animationView() {
    if (!animationView_) {
        animationView_ =
            new ui::AnimationView(ResourceBundle::animationPath(QStringLiteral("search")).value_or(QString()));
        animationView_->loopMode = ui::LottieLoopMode::loop;
        animationView_->animationSpeed = 1.0;
    }
    return animationView_;
}

ui::ImageView* BluetoothScannerViewController::imageScanner() {
    if (!imageScanner_) {
        imageScanner_ = new ui::ImageView();
        imageScanner_->contentMode = ui::ContentMode::scaleAspectFit;
        imageScanner_->setIcon(ResourceBundle::icon(QStringLiteral("Scanner/ellipse")));
    }
    return imageScanner_;
}

QLabel* BluetoothScannerViewController::labelNumber() {
    if (!labelNumber_) {
        labelNumber_ = new QLabel();
        labelNumber_->setAlignment(Qt::AlignCenter);
        labelNumber_->setFont(Fonts::progressNumber());
        QColor halfWhite = Colors::mainWhite();
        halfWhite.setAlphaF(0.5);
        labelNumber_->setStyleSheet(
            QStringLiteral("background: transparent; color: %1;").arg(halfWhite.name(QColor::HexArgb)));
    }
    return labelNumber_;
}

Buttons* BluetoothScannerViewController::backButton() {
    return backButton_;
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
    animationView()->setParent(root);
    imageScanner()->setParent(animationView_);
    labelNumber()->setParent(imageScanner_);
    animationView_->show();
    imageScanner_->show();
    labelNumber_->show();

    timer_ = Scheduler::main().every(tickSeconds, [this](const TimerHandle&) { updateCounter(); });
    navigationItem().hidesBackButton = true;
    if (auto* nav = navigationController()) nav->setNavigationBarHidden(true, false);
    viewDidLayoutSubviews();
}

void BluetoothScannerViewController::viewWillAppear(bool animated) {
    dependencies_.deviceManager.bluetoothManager().restartScan();
    navigationItem().leftBarButtonItems = {ui::BarButtonItem::withView(backButton_)};
    updateNavigationBar();
    // A finished scan hides its animation for good: only a running count plays it.
    if (isCounting()) animationView()->play();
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
    if (!tableView_ || !animationView_) return;
    const int w = view()->width();
    const int h = view()->height();
    tableView_->setGeometry(0, 0, w, h);
    // The animation takes most of the height on a tall phone and the width on a small one.
    const int side = std::max(0, std::min(w - 32, h * 55 / 100));
    animationView_->setGeometry((w - side) / 2, (h - side) / 2, side, side);
    const int ellipse = side * 42 / 100;
    imageScanner_->setGeometry((side - ellipse) / 2, (side - ellipse) / 2, ellipse, ellipse);
    labelNumber_->setGeometry(0, 0, ellipse, ellipse);
}

void BluetoothScannerViewController::updateCounter() {
    if (counter > lastShownCount) {
        endScan();
        return;
    }
    labelNumber()->setText(QString::number(counter) + u'%');
    counter += countStep;
    if (auto* tabs = tabBarController()) tabs->setTabBarHidden(true);
}

void BluetoothScannerViewController::endScan() {
    navigationItem().hidesBackButton = false;
    updateNavigationBar();
    if (auto* nav = navigationController()) nav->setNavigationBarHidden(false, false);
    animationView()->stop();
    animationView_->hide();
    tableView()->show();
    reloadTable(true);
    if (auto* tabs = tabBarController()) tabs->setTabBarHidden(false);
    dependencies_.deviceManager.bluetoothManager().stopScan();
    timer_.cancel();
    counter = 0;
    countEnded_ = true;
    if (onCountEnded) onCountEnded();
}

void BluetoothScannerViewController::reloadTable(bool now) {
    // A hidden table is brought up to date when it is shown; until then a list costs nothing.
    if (!tableView_ || tableView_->isHidden()) return;
    // A busy room sends hundreds of lists a second; the eye takes one a frame.
    const double time = Scheduler::main().now();
    if (!now && lastReload_ >= 0 && time - lastReload_ < reloadSeconds) {
        if (!pendingReload_)
            pendingReload_ = Scheduler::main().after(lastReload_ + reloadSeconds - time, [this] { reloadTable(true); });
        return;
    }
    pendingReload_.cancel();
    pendingReload_ = {};
    lastReload_ = time;
    tableView_->reloadData();
}

void BluetoothScannerViewController::didUpdateDevices(const std::vector<DeviceBLEScannerCellViewModel>& devices) {
    sections = BluetoothScreenSection::split(devices);
    history_.record(sections);
    reloadTable();
}

void BluetoothScannerViewController::didChangePowerState(bool isOn) {
    if (!isOn) AlertManager::shared().showBluetoothAlert(this);
}

void BluetoothScannerViewController::didChangeAuthorization(bool isAuthorized) {
    if (!isAuthorized) AlertManager::shared().showBluetoothAlert(this);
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
    cell->style(section.lightColor(), section.mainColor());
    cell->setDeviceViewModel(section.devices[std::size_t(indexPath.row)]);
    return cell;
}

int BluetoothScannerViewController::heightForRow(ui::TableView* table, ui::IndexPath indexPath) {
    const Device& device = *sections[std::size_t(indexPath.section)].devices[std::size_t(indexPath.row)].device;
    const int width = table->viewport()->width();
    if (width != rowHeightsWidth_) {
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
    auto* nav = navigationController();
    if (!nav) return;
    const auto& row = sections[std::size_t(indexPath.section)].devices[std::size_t(indexPath.row)];
    auto* finder = new DetailsBluetoothViewController(
        dependencies_.deviceManager, dependencies_.makeSoundManager ? dependencies_.makeSoundManager() : nullptr);
    finder->setDeviceModel(std::make_shared<DetailsBLEModel>(row.device, row.isTracking));
    nav->pushViewController(finder, true);
}

} // namespace lumivex
