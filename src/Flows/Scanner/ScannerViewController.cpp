#include "ScannerViewController.h"

#include "Platform/Bluetooth/CentralManager.h"
#include "Platform/Core/Scheduler.h"
#include "Platform/Resources/ResourceBundle.h"
#include "Platform/UI/BarButtonItem.h"
#include "UI/Alert/AlertManager.h"
#include "UI/Localization/L10n.h"
#include "UI/Screens/AlertPresenter.h"
#include "UI/Theme/Layout.h"

#include <algorithm>

namespace lumivex {

namespace {
// The screen's view starts below the navigation bar, so the picture's distance from the top of
// the safe area (104 points) loses the bar's 44 points here.
constexpr int pictureTop = 104 - 44;
constexpr int pictureBottom = 184;
constexpr int margin = 16;
constexpr int scanButtonBottom = 32;

const QString wifiPicture = QStringLiteral("Scanner/scanningWifi");
const QString bluetoothPicture = QStringLiteral("Scanner/scanningBluetooth");
} // namespace

ScannerViewController::ScannerViewController(std::shared_ptr<ScannerViewModelInput> viewModel,
                                             BluetoothManager::CentralFactory makeCentralManager, RatingActions rating,
                                             Scheduler& scheduler, AlertPresenter& alerts)
    : SceneViewController(viewModel), viewModel(std::move(viewModel)),
      makeCentralManager_(std::move(makeCentralManager)), rating_(std::move(rating)), scheduler_(scheduler),
      alerts_(alerts) {
    setTitle(L10n::tabBarScan());
    // The bar items live with the screen, not with the bar that shows them.
    settingButton_ = new Buttons(ButtonKind::settings);
    faqButton_ = new Buttons(ButtonKind::faq);
    switchButton_ = new Buttons(ButtonKind::scanMode);
    switchButton_->setAccessibleName(L10n::scannerBluetoothMode());
    connect(settingButton_, &QPushButton::clicked, this, [this] { settingsTapped(); });
    connect(faqButton_, &QPushButton::clicked, this, [this] { faqTapped(); });
    connect(switchButton_, &QPushButton::clicked, this, [this] { switchTapped(); });
}

ScannerViewController::~ScannerViewController() {
    centralManager_.reset();
    for (QWidget* w : {static_cast<QWidget*>(settingButton_.data()), static_cast<QWidget*>(faqButton_.data()),
                       static_cast<QWidget*>(switchButton_.data())})
        if (w && !w->parent()) delete w;
}

BaseButton* ScannerViewController::scanButton() {
    if (!scanButton_) {
        scanButton_ = new BaseButton(L10n::actionScan());
        connect(scanButton_, &QPushButton::clicked, this, [this] { scanTappedWithSender(scanButton_); });
    }
    return scanButton_;
}

ui::ImageView* ScannerViewController::scanView() {
    if (!scanView_) {
        scanView_ = new ui::ImageView();
        scanView_->contentMode = ui::ContentMode::scaleAspectFit;
        scanView_->setAccessibleName(L10n::scannerPictureWifi());
        scanView_->setIcon(ResourceBundle::icon(wifiPicture));
    }
    return scanView_;
}

bool ScannerViewController::isBluetoothMode() const {
    return switchButton_ && switchButton_->isSelected();
}

void ScannerViewController::viewDidLoad() {
    SceneViewController::viewDidLoad();
    switch (viewModel->ratingPrompt()) {
    case RatingPrompt::none:
        break;
    case RatingPrompt::ratingDialog:
        if (rating_.presentRatingDialog) rating_.presentRatingDialog(*this);
        break;
    case RatingPrompt::reviewRequest:
        if (rating_.requestReview) scheduler_.post(rating_.requestReview);
        break;
    }
    QWidget* root = view();
    scanButton()->setParent(root);
    scanView()->setParent(root);
    scanButton_->show();
    scanView_->show();
    viewDidLayoutSubviews();
}

void ScannerViewController::viewWillAppear(bool animated) {
    navigationItem().rightBarButtonItems = {ui::BarButtonItem::withView(settingButton_)};
    navigationItem().leftBarButtonItems = {ui::BarButtonItem::withView(faqButton_)};
    navigationItem().titleView = switchButton_;
    updateNavigationBar();
    SceneViewController::viewWillAppear(animated);
}

void ScannerViewController::viewDidLayoutSubviews() {
    if (!scanView_ || !scanButton_) return;
    const int w = view()->width();
    const int h = view()->height();
    const int width = std::max(0, w - 2 * margin);
    scanView_->setGeometry(margin, pictureTop, width, std::max(0, h - pictureBottom - pictureTop));
    scanButton_->setGeometry(margin, h - scanButtonBottom - layout::buttonHeight, width, layout::buttonHeight);
}

void ScannerViewController::showScanPicture() {
    const bool bluetooth = isBluetoothMode();
    scanView()->setIcon(ResourceBundle::icon(bluetooth ? bluetoothPicture : wifiPicture));
    scanView()->setAccessibleName(bluetooth ? L10n::scannerPictureBluetooth() : L10n::scannerPictureWifi());
}

void ScannerViewController::setBluetoothMode(bool bluetooth) {
    switchButton_->setSelected(bluetooth);
    showScanPicture();
}

void ScannerViewController::switchTapped() {
    switchButton_->setSelected(!switchButton_->isSelected());
    showScanPicture();
    if (onModeChanged) onModeChanged(isBluetoothMode());
    // Only to learn the radio's state; a new one each time, so a refused radio is said again.
    if (isBluetoothMode() && makeCentralManager_) centralManager_ = makeCentralManager_(*this);
}

void ScannerViewController::centralManagerDidUpdateState(CentralManager& central) {
    if (!isBluetoothMode()) return;
    const auto state = central.state();
    if (state == CentralManagerState::unauthorized || state == CentralManagerState::poweredOff)
        alerts_.showBluetoothAlert(this);
}

void ScannerViewController::scanTappedWithSender(BaseButton*) {
    if (isBluetoothMode())
        viewModel->showBluetoothScanner();
    else
        viewModel->showWiFiScanner();
}

void ScannerViewController::settingsTapped() {
    viewModel->showSettings();
}

void ScannerViewController::faqTapped() {
    viewModel->showFAQ();
}

} // namespace lumivex
