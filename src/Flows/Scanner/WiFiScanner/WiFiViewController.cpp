#include "WiFiViewController.h"

#include "DetailsWifiViewController.h"
#include "Views/DetailsWiFiInformationView.h"
#include "Views/WiFiTableViewCell.h"

#include "Manager/CoreData/StoreReason.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TabBarController.h"
#include "UI/Controls/BaseButton.h"
#include "UI/Controls/ListDetailSplit.h"
#include "UI/Controls/NoticeLabel.h"
#include "UI/Controls/ScanRunView.h"
#include "UI/Evidence/EvidenceWords.h"
#include "UI/Localization/L10n.h"
#include "UI/Theme/Layout.h"

#include <QFileInfo>
#include <QLabel>

#include <algorithm>
#include <utility>

namespace lumivex {

namespace {
constexpr int noticeInset = 16;
constexpr int noticeGap = 12;
} // namespace

WiFiViewController::WiFiViewController(std::shared_ptr<WiFiScannerViewModel> viewModel,
                                       std::unique_ptr<WiFiScanSession> session, Scheduler& scheduler)
    : SceneViewController(viewModel), viewModel(std::move(viewModel)), session_(std::move(session)),
      scheduler_(scheduler) {
    session_->setListener(this);
}

WiFiViewController::~WiFiViewController() {
    // The sweep reports to this screen through its session: both end before the screen does.
    session_->setListener(nullptr);
    session_.reset();
    // The back button lives in the navigation bar while shown; taken out, it is ours again.
    if (backButton_ && !backButton_->parent()) delete backButton_.data();
}

ScanRunView* WiFiViewController::scanRunView() {
    if (!scanRunView_) scanRunView_ = new ScanRunView(scheduler_);
    return scanRunView_;
}

Buttons* WiFiViewController::backButton() {
    if (!backButton_) backButton_ = new Buttons(ButtonKind::back);
    return backButton_;
}

ui::TableView* WiFiViewController::tableView() {
    if (!tableView_) tableView_ = makeTable(QStringLiteral("wifiResults"), this, this);
    return tableView_;
}

QLabel* WiFiViewController::noticeLabel() {
    if (!noticeLabel_) {
        noticeLabel_ = new NoticeLabel();
        noticeLabel_->setObjectName(QStringLiteral("wifiNotice"));
    }
    return noticeLabel_;
}

bool WiFiViewController::isScanning() const {
    return scanRunView_ && scanRunView_->isCounting();
}

void WiFiViewController::viewDidLoad() {
    QWidget* root = view();
    tableView()->setParent(root);
    tableView()->hide();
    split_ = new ListDetailSplit(this, tableView_);
    scanRunView()->setParent(root);
    scanRunView_->show();
    // Under the scanning picture while the run lasts.
    scanRunView_->addAccessory(noticeLabel());
    connect(scanRunView_, &ScanRunView::counted, this, [this] {
        if (auto* tabs = tabBarController()) tabs->setTabBarHidden(true);
    });
    connect(scanRunView_, &ScanRunView::finished, this, &WiFiViewController::finishRun);
    scanRunView_->start();
    connect(backButton(), &QPushButton::clicked, this, [this] { backButtonClickWithSender(backButton_); });
    if (auto* nav = navigationController()) nav->setNavigationBarHidden(true, false);
    backButton()->hide();
    sections = {WiFIScreenSection::myDevices, WiFIScreenSection::otherDevices};

    SceneViewController::viewDidLoad();
    viewDidLayoutSubviews();
}

void WiFiViewController::viewWillAppear(bool animated) {
    navigationItem().leftBarButtonItems = {ui::BarButtonItem::withView(backButton())};
    setTitle(L10n::scannerTitleWifi());
    updateNavigationBar();
    scanRunView()->play();
    session_->startSweep();
    SceneViewController::viewWillAppear(animated);
}

void WiFiViewController::viewWillDisappear(bool) {
    if (auto* nav = navigationController()) nav->setNavigationBarHidden(false, false);
    if (auto* tabs = tabBarController()) tabs->setTabBarHidden(false);
}

void WiFiViewController::viewDidLayoutSubviews() {
    if (!isViewLoaded() || !tableView_ || !scanRunView_ || !split_) return;
    // The count keeps the readable column; the list, once shown, has its details beside it
    // on a wide window.
    const int whole = view()->width();
    const int column = std::min(whole, ListDetailSplit::columnWidth);
    scanRunView_->setGeometry((whole - column) / 2, 0, column, view()->height());
    split_->setActive(!isScanning());
    split_->layout();
    const int w = isScanning() ? whole : split_->listArea().width();
    const int h = view()->height();
    if (isScanning()) {
        tableView_->setGeometry(0, 0, w, h);
        return;
    }
    // Once the run is over, the line stands above the list.
    const bool noticeShown = noticeLabel_ && !noticeLabel_->isHidden();
    const int noticeWidth = std::max(0, w - 2 * noticeInset);
    const int noticeHeight = noticeShown ? noticeLabel_->heightForWidth(noticeWidth) : 0;
    if (noticeShown) noticeLabel_->setGeometry(noticeInset, noticeGap, noticeWidth, noticeHeight);
    int top = noticeShown ? noticeHeight + 2 * noticeGap : 0;
    if (tryAgainButton_ && !tryAgainButton_->isHidden()) {
        tryAgainButton_->setGeometry(noticeInset, top, noticeWidth, layout::buttonHeight);
        top += layout::buttonHeight + noticeGap;
    }
    const QRect list(0, top, w, std::max(0, h - top));
    tableView_->setGeometry(report_ ? report_->placeAtBottom(list) : list);
}

void WiFiViewController::finishRun() {
    if (auto* nav = navigationController()) nav->setNavigationBarHidden(false, false);
    backButton()->show();
    if (auto* tabs = tabBarController()) tabs->setTabBarHidden(false);
    tableView()->show();
    tableView_->reloadData();
    session_->finish();
    // The line goes from under the picture to over the list.
    const bool noticeShown = noticeLabel_ && !noticeLabel_->isHidden();
    noticeLabel()->setParent(view());
    noticeLabel_->setVisible(noticeShown);
    if (failed_) {
        if (!tryAgainButton_) {
            tryAgainButton_ = new BaseButton(L10n::actionTryAgain(), view());
            tryAgainButton_->setObjectName(QStringLiteral("wifiTryAgain"));
            connect(tryAgainButton_, &QPushButton::clicked, this, &WiFiViewController::tryAgain);
        }
        tryAgainButton_->show();
        tryAgainButton_->raise();
    }
    if (saveDialog_ && !report_)
        report_ = new ScanReportControls(view(), saveDialog_, scheduler_, session_->reportReader(),
                                         [this] { viewDidLayoutSubviews(); });
    viewDidLayoutSubviews();
}

void WiFiViewController::backButtonClickWithSender(Buttons*) {
    if (auto delegate = viewModel ? viewModel->delegate.lock() : nullptr) delegate->goBack();
}

void WiFiViewController::reloadShownList() {
    // While the run lasts the list is hidden; it is filled when shown.
    if (!isScanning() && tableView_) tableView_->reloadData();
}

void WiFiViewController::hostListed(const WiFiData&) {
    reloadShownList();
}

void WiFiViewController::hostUpdated(const WiFiData&) {
    reloadShownList();
}

void WiFiViewController::newMarksKnown() {
    reloadShownList();
}

void WiFiViewController::verdictReached(const WiFiData& host, const CameraVerdict& verdict) {
    // Details open on the host show the verdict as it comes.
    if (openDetails_ && openDetailsKey_ && openDetailsKey_ == WiFiScanSession::keyOf(host))
        showSignsIn(*openDetails_, verdict);
    reloadShownList();
}

QString WiFiViewController::shownName(const WiFiData& host) {
    return shownName(host.name, host.brand);
}

QString WiFiViewController::shownName(const QString& name, const std::optional<QString>& brand) {
    // A stored host keeps the unknown name in the language it was stored in.
    const bool unnamed = name.isEmpty() || name == L10n::scannerUnknown() || name == QLatin1String("UNKNOWN") ||
                         name == QLatin1String("UNBEKANNT");
    if (unnamed && brand && !brand->trimmed().isEmpty()) return L10n::wifiMakerDevice().arg(brand->trimmed());
    return name;
}

QString WiFiViewController::failureText(const Error& error) {
    if (error.is(LanScanReason::noInterface) || error.is(LanScanReason::noAddress)) return L10n::wifiNotConnected();
    if (error.is(LanScanReason::notLocalNetwork)) return L10n::wifiNotPrivate();
    if (error.is(LanScanReason::permission) || error.is(LanScanReason::helperMissing) ||
        error.is(LanScanReason::helperRefused))
        return L10n::wifiNoPermission();
    return L10n::wifiScanFailed();
}

void WiFiViewController::scanFailed(const Error& error) {
    failed_ = true;
    showNotice(failureText(error));
    // Nothing more can be found: the count stops at once and the reason stays over the list.
    if (isScanning())
        scanRunView_->finish();
    else
        finishRun();
}

void WiFiViewController::tryAgain() {
    if (split_) split_->close();
    failed_ = false;
    notices_.clear();
    if (noticeLabel_) noticeLabel_->hide();
    if (tryAgainButton_) tryAgainButton_->hide();
    viewDidLayoutSubviews();
    session_->startSweep();
}

void WiFiViewController::evidenceUnavailable(const Error&) {
    showNotice(L10n::wifiEvidenceFailed());
}

void WiFiViewController::sweepEnded(const LanSweepStatus& status) {
    // Only the router answered on a network with room for many: the access point may keep its
    // devices apart, and then a camera on it cannot be seen from here.
    if (status.clientIsolation) showNotice(L10n::wifiClientIsolation());
    // Without ARP requests of its own the sweep may miss devices: said once a run of the app,
    // with what would make it complete.
    static bool unprivilegedSaid = false;
    if (status.unprivileged && !std::exchange(unprivilegedSaid, true))
        showNotice(QFileInfo(status.arpHelper).isFile() ? L10n::messagesSweepMayMissDevices().arg(status.arpHelper)
                                                        : L10n::messagesSweepHelperMissing().arg(status.arpHelper));
}

void WiFiViewController::showSignsIn(DetailsWifiViewController& details, const CameraVerdict& verdict) const {
    details.showCameraSigns(EvidenceWords::score(verdict.score), EvidenceWords::reasons(verdict));
}

void WiFiViewController::historyStatusChanged(const Status& status) {
    const QString diskFull = L10n::messagesHistoryNotSavedDiskFull(), other = L10n::messagesHistoryNotSaved();
    hideNotice(diskFull);
    hideNotice(other);
    if (!status) showNotice(status.error().is(StoreReason::diskFull) ? diskFull : other);
}

void WiFiViewController::hideNotice(const QString& text) {
    if (!notices_.removeAll(text)) return;
    noticeLabel()->setText(notices_.join(u'\n'));
    noticeLabel_->setVisible(!notices_.isEmpty());
    if (scanRunView_) scanRunView_->relayout();
    viewDidLayoutSubviews();
}

void WiFiViewController::showNotice(const QString& text) {
    if (!notices_.contains(text)) notices_ << text;
    noticeLabel()->setText(notices_.join(u'\n'));
    noticeLabel_->show();
    noticeLabel_->raise();
    if (scanRunView_) scanRunView_->relayout();
    viewDidLayoutSubviews();
}

const std::vector<WiFiData>& WiFiViewController::hosts(WiFIScreenSection section) const {
    return section == WiFIScreenSection::myDevices ? session_->deviceWifi() : session_->deviceWifiUnknown();
}

int WiFiViewController::numberOfSections(ui::TableView*) {
    return int(sections.size());
}

int WiFiViewController::numberOfRows(ui::TableView*, int section) {
    return int(hosts(sections.at(std::size_t(section))).size());
}

ui::TableViewCell* WiFiViewController::cellForRow(ui::TableView* table, ui::IndexPath indexPath) {
    auto* cell =
        static_cast<WiFiTableViewCell*>(table->dequeueReusableCell(WiFiTableViewCell::reuseIdentifier, indexPath));
    const WiFIScreenSection section = sections.at(std::size_t(indexPath.section));
    const WiFiData& host = hosts(section).at(std::size_t(indexPath.row));
    // A host without an address shows where it would most likely be.
    const QString fallback =
        section == WiFIScreenSection::myDevices ? QStringLiteral("192.168.1.1") : QStringLiteral("0.0.0.0");
    cell->configure(shownName(host), QStringLiteral("IP: ") + host.ip.value_or(fallback),
                    resultGroupStyle(resultGroup(section)).rowBorderColor, session_->isNew(host),
                    EvidenceWords::mark(session_->cameraVerdictOf(host)));
    return cell;
}

ResultGroup WiFiViewController::groupOfSection(int section) const {
    return resultGroup(sections.at(std::size_t(section)));
}

void WiFiViewController::didSelectRow(ui::TableView*, ui::IndexPath indexPath) {
    const WiFiData& host = hosts(sections.at(std::size_t(indexPath.section))).at(std::size_t(indexPath.row));
    auto* details = new DetailsWifiViewController();
    DetailsWiFiInformationView* information = details->informationView();
    information->idLabel()->setText(host.ip.value_or(QString()));
    information->nameLabel()->setText(shownName(host));
    information->macLabel()->setText(host.mac.value_or(L10n::alertNo()));
    information->connectionLabel()->setText(L10n::alertYes());
    if (const CameraVerdict* verdict = session_->cameraVerdictOf(host)) showSignsIn(*details, *verdict);
    // A verdict that comes while the details are open is shown there too.
    openDetails_ = details;
    openDetailsKey_ = WiFiScanSession::keyOf(host);
    split_->open(details);
}

} // namespace lumivex
