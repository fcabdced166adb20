#include "WiFiViewController.h"

#include "DetailsWifiViewController.h"
#include "Views/DetailsWiFiInformationView.h"
#include "Views/WiFiTableViewCell.h"

#include "Manager/CoreData/CoreDataManager.h"
#include "Platform/Core/Console.h"
#include "Platform/Core/Scheduler.h"
#include "Platform/Resources/ResourceBundle.h"
#include "Platform/UI/AnimationView.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TabBarController.h"
#include "UI/Controls/Buttons.h"
#include "UI/Controls/NoticeLabel.h"
#include "UI/Evidence/EvidenceWords.h"
#include "UI/Localization/L10n.h"
#include "UI/Theme/Colors.h"
#include "UI/Theme/Fonts.h"

#include <QLabel>

#include <algorithm>

namespace lumivex {

namespace {
constexpr double tickSeconds = 0.1;
constexpr int counterStep = 2;
constexpr int counterEnd = 100;
// The addresses a home router usually has; the default gateway is the router wherever it is.
const QString routerAddresses[] = {QStringLiteral("192.168.1.1"), QStringLiteral("192.168.0.1")};
constexpr double animationShare = 0.8; // of the view's width
constexpr double animationHeightShare = 0.5;
constexpr double imageShare = 0.55; // of the animation's side
constexpr int noticeInset = 16;
constexpr int noticeGap = 12;

std::optional<QString> nonEmpty(const std::optional<QString>& text) {
    return text && !text->isEmpty() ? text : std::nullopt;
}
} // namespace

WiFiViewController::WiFiViewController(std::shared_ptr<WiFiScannerViewModel> viewModel, CoreDataManager& store,
                                       ScannerFactory makeScanner, QString deviceName, EvidenceFactory makeEvidence)
    : SceneViewController(viewModel), deviceName(std::move(deviceName)), dateScan(QDateTime::currentDateTime()),
      viewModel(std::move(viewModel)), store_(store), makeScanner_(std::move(makeScanner)),
      makeEvidence_(std::move(makeEvidence)) {}

WiFiViewController::~WiFiViewController() {
    progressTimer_.cancel();
    // The sweep reports to this screen: it ends before the screen does.
    lanScanner.reset();
    evidence_.reset();
    finishingEvidence_.clear();
    // The back button lives in the navigation bar while shown; taken out, it is ours again.
    if (backButton_ && !backButton_->parent()) delete backButton_.data();
}

ui::AnimationView* WiFiViewController::scanningAnimation() {
    if (!scanningAnimation_) {
        scanningAnimation_ = new ui::AnimationView();
        if (const auto path = ResourceBundle::animationPath(QStringLiteral("search"))) scanningAnimation_->load(*path);
        scanningAnimation_->loopMode = ui::LottieLoopMode::loop;
        scanningAnimation_->animationSpeed = 1.0;
        scanningImage()->setParent(scanningAnimation_);
    }
    return scanningAnimation_;
}

ui::ImageView* WiFiViewController::scanningImage() {
    if (!scanningImage_) {
        scanningImage_ = new ui::ImageView();
        scanningImage_->contentMode = ui::ContentMode::scaleAspectFit;
        scanningImage_->setIcon(ResourceBundle::icon(QStringLiteral("Scanner/ellipse")));
        percentLabel()->setParent(scanningImage_);
    }
    return scanningImage_;
}

QLabel* WiFiViewController::percentLabel() {
    if (!percentLabel_) {
        percentLabel_ = new QLabel(QStringLiteral("0%"));
        percentLabel_->setFont(Fonts::progressNumber());
        percentLabel_->setAlignment(Qt::AlignCenter);
        QColor white = Colors::mainWhite();
        white.setAlphaF(0.5);
        percentLabel_->setStyleSheet(
            QStringLiteral("color: %1; background: transparent;").arg(white.name(QColor::HexArgb)));
    }
    return percentLabel_;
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

void WiFiViewController::viewDidLoad() {
    lanScanner = makeScanner_(*this);
    tableView()->hide();
    progressTimer_ = Scheduler::main().every(tickSeconds, [this](const TimerHandle&) { updateCounter(); });

    QWidget* root = view();
    tableView()->setParent(root);
    scanningAnimation()->setParent(root);
    noticeLabel()->setParent(root);
    scanningAnimation_->show();
    scanningImage_->show();
    percentLabel_->show();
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
    if (isScanning()) scanningAnimation()->play();
    startSweep();
    console::print(QStringLiteral("Сканирование началось."));
    SceneViewController::viewWillAppear(animated);
}

void WiFiViewController::viewWillDisappear(bool) {
    if (auto* nav = navigationController()) nav->setNavigationBarHidden(false, false);
    if (auto* tabs = tabBarController()) tabs->setTabBarHidden(false);
}

void WiFiViewController::viewDidLayoutSubviews() {
    if (!isViewLoaded() || !tableView_) return;
    const int w = view()->width();
    const int h = view()->height();
    const bool noticeShown = noticeLabel_ && !noticeLabel_->isHidden();
    const int noticeWidth = std::max(0, w - 2 * noticeInset);
    const int noticeHeight = noticeShown ? noticeLabel_->heightForWidth(noticeWidth) : 0;

    const int side = int(std::min(w * animationShare, h * animationHeightShare));
    const int animationTop = std::max(0, (h - side) / 2 - (noticeShown ? (noticeHeight + noticeGap) / 2 : 0));
    scanningAnimation_->setGeometry((w - side) / 2, animationTop, side, side);
    const int imageSide = int(side * imageShare);
    scanningImage_->setGeometry((side - imageSide) / 2, (side - imageSide) / 2, imageSide, imageSide);
    percentLabel_->setGeometry(0, 0, imageSide, imageSide);

    if (isScanning()) {
        // Under the picture while the run lasts.
        if (noticeShown)
            noticeLabel_->setGeometry(noticeInset, animationTop + side + noticeGap, noticeWidth, noticeHeight);
        tableView_->setGeometry(0, 0, w, h);
    } else {
        // Above the list once the run is over.
        if (noticeShown) noticeLabel_->setGeometry(noticeInset, noticeGap, noticeWidth, noticeHeight);
        const int top = noticeShown ? noticeHeight + 2 * noticeGap : 0;
        tableView_->setGeometry(0, top, w, std::max(0, h - top));
    }
}

void WiFiViewController::updateCounter() {
    if (counter <= counterEnd) {
        percentLabel()->setText(QStringLiteral("%1%").arg(counter));
        counter += counterStep;
        if (auto* tabs = tabBarController()) tabs->setTabBarHidden(true);
        return;
    }
    finishRun();
}

void WiFiViewController::finishRun() {
    if (auto* nav = navigationController()) nav->setNavigationBarHidden(false, false);
    backButton()->show();
    scanningAnimation()->stop();
    scanningAnimation_->hide();
    if (auto* tabs = tabBarController()) tabs->setTabBarHidden(false);
    tableView()->show();
    tableView_->reloadData();
    progressTimer_.cancel();
    counter = 0;
    if (lanScanner) lanScanner->stop();
    // The verdicts on hosts found late still come, and mark the list as they do.
    sweepOver_ = true;
    releaseIdleEvidence();
    viewDidLayoutSubviews();
}

void WiFiViewController::startSweep() {
    if (!lanScanner) return;
    // Every sweep has camera evidence of its own; the last one's finishes its work first.
    if (evidence_ && evidence_->pending() > 0) finishingEvidence_.push_back(std::move(evidence_));
    evidence_.reset();
    sweepOver_ = false;
    lanScanner->start();
}

void WiFiViewController::backButtonClickWithSender(Buttons*) {
    if (auto delegate = viewModel ? viewModel->delegate.lock() : nullptr) delegate->goBack();
}

void WiFiViewController::hostFound(const LanHost& host) {
    handleFoundHost(host);
}

void WiFiViewController::sweepFinished(LanSweepStatus status) {
    sweepOver_ = true;
    releaseIdleEvidence();
    // Only the router answered on a network with room for many: the access point may keep its
    // devices apart, and then a camera on it cannot be seen from here.
    if (status.clientIsolation) showNotice(L10n::wifiClientIsolation());
}

void WiFiViewController::sweepFailed(const Error& error) {
    sweepOver_ = true;
    releaseIdleEvidence();
    // The scanner has written the console line; the user reads why the list stays empty.
    showNotice(error.is(LanScanReason::notLocalNetwork) ? L10n::messagesLanNotLocalNetwork() : L10n::wifiScanFailed());
}

void WiFiViewController::examine(const LanHost& host) {
    if (!makeEvidence_) return;
    const auto key = wifiHostKey(host.mac, host.ip);
    // A host judged in an earlier sweep of this screen is not probed again.
    if (!key || examined_.contains(*key)) return;
    if (!evidence_) {
        auto made = makeEvidence_(*this);
        if (!made) {
            console::print(QStringLiteral("Camera evidence error: ") + made.error().description());
            makeEvidence_ = nullptr;
            showNotice(L10n::wifiEvidenceFailed());
            return;
        }
        evidence_ = std::move(*made);
    }
    if (evidence_->examine(host)) examined_.insert(*key);
}

void WiFiViewController::cameraVerdict(const LanHost& host, const CameraVerdict& verdict) {
    if (const auto key = wifiHostKey(host.mac, host.ip)) {
        verdicts_[*key] = verdict;
        if (openDetails_ && openDetailsKey_ == key) showSignsIn(*openDetails_, verdict);
        // The scan's history keeps why the host looked like a camera.
        const auto record = stored_.find(*key);
        if (record != stored_.end() && verdict.score != CameraScore::noSign)
            store_.updateWiFiCamera(record->second, verdict.storedText());
    }
    if (!isScanning() && tableView_) tableView_->reloadData();
    releaseIdleEvidence();
}

void WiFiViewController::cameraEvidenceFailed(const LanHost&, const Error& error) {
    // Said once: the host is listed all the same, only without a verdict.
    if (!evidenceProblemShown_) console::print(QStringLiteral("Camera evidence error: ") + error.description());
    evidenceProblemShown_ = true;
    showNotice(L10n::wifiEvidenceFailed());
    releaseIdleEvidence();
}

void WiFiViewController::releaseIdleEvidence() {
    // Often called from inside a gatherer's own report: they go on the next turn.
    QPointer<WiFiViewController> self(this);
    Scheduler::main().post([self] {
        if (!self) return;
        auto idle = [](const std::unique_ptr<CameraEvidenceGatherer>& g) { return g->pending() == 0; };
        std::erase_if(self->finishingEvidence_, idle);
        if (self->sweepOver_ && self->evidence_ && idle(self->evidence_)) self->evidence_.reset();
    });
}

std::size_t WiFiViewController::pendingCameraVerdicts() const {
    std::size_t pending = evidence_ ? evidence_->pending() : 0;
    for (const auto& gatherer : finishingEvidence_)
        pending += gatherer->pending();
    return pending;
}

const CameraVerdict* WiFiViewController::cameraVerdictOf(const WiFiData& host) const {
    const auto key = wifiHostKey(host.mac, host.ip);
    if (!key) return nullptr;
    const auto found = verdicts_.find(*key);
    return found == verdicts_.end() ? nullptr : &found->second;
}

QString WiFiViewController::cameraMarkOf(const WiFiData& host) const {
    return EvidenceWords::mark(cameraVerdictOf(host));
}

void WiFiViewController::showSignsIn(DetailsWifiViewController& details, const CameraVerdict& verdict) const {
    details.showCameraSigns(EvidenceWords::score(verdict.score), EvidenceWords::reasons(verdict));
}

void WiFiViewController::showNotice(const QString& text) {
    if (!notices_.contains(text)) notices_ << text;
    noticeLabel()->setText(notices_.join(u'\n'));
    noticeLabel_->show();
    noticeLabel_->raise();
    viewDidLayoutSubviews();
}

bool WiFiViewController::isRouter(const LanHost& host) const {
    if (host.isGateway) return true;
    for (const QString& address : routerAddresses)
        if (host.ip == address) return true;
    return false;
}

WiFiData* WiFiViewController::listedHost(const LanHost& host) {
    const auto key = wifiHostKey(host.mac, host.ip);
    if (!key) return nullptr;
    for (auto* list : {&deviceWifi, &deviceWifiUnknown})
        for (WiFiData& listed : *list)
            if (wifiHostKey(listed.mac, listed.ip) == key) return &listed;
    return nullptr;
}

QString WiFiViewController::nameFor(const LanHost& host, bool tracked) const {
    if (const auto name = nonEmpty(host.name)) return *name;
    if (!tracked) return L10n::scannerUnknown();
    return isRouter(host) ? L10n::scannerRouter() : deviceName;
}

void WiFiViewController::handleFoundHost(const LanHost& host) {
    noteNetwork(host);
    // A host this screen lists already (a sweep after coming back from its details) is
    // brought up to date where it is: it is neither listed nor stored a second time.
    if (WiFiData* listed = listedHost(host)) {
        if (const auto name = nonEmpty(host.name)) listed->name = *name;
        listed->ip = host.ip;
        listed->mac = host.mac;
        listed->mask = host.mask;
        listed->brand = host.brand;
        listed->isLocalDevice = host.isLocalDevice;
        if (!isScanning() && tableView_) tableView_->reloadData();
        return;
    }
    if (isRouter(host) || host.isLocalDevice) {
        addHost(deviceWifi, nameFor(host, true), host, true);
    } else {
        const std::optional<QString> firstOwn = deviceWifi.empty() ? std::nullopt : deviceWifi.front().ip;
        if (host.ip == firstOwn) return;
        addHost(deviceWifiUnknown, nameFor(host, false), host, false);
    }
    examine(host);
    if (!isScanning() && tableView_) tableView_->reloadData();
}

void WiFiViewController::addHost(std::vector<WiFiData>& list, const QString& name, const LanHost& host, bool tracked) {
    WiFiData data;
    data.name = name;
    data.ip = host.ip;
    data.mac = host.mac;
    data.mask = host.mask;
    data.brand = host.brand;
    data.isLocalDevice = host.isLocalDevice;
    data.isTracked = tracked;
    list.push_back(data);
    WiFiDevice record =
        store_.saveWiFiRecord(host.ip, name, tracked, dateScan, host.mac, wifiNetworkKey(host.ip, host.mask));
    if (const auto key = wifiHostKey(host.mac, host.ip)) stored_.insert_or_assign(*key, std::move(record));
}

void WiFiViewController::noteNetwork(const LanHost& host) {
    if (network_) return;
    network_ = wifiNetworkKey(host.ip, host.mask);
    if (!network_) return;
    // The last scan of this network, to mark what is new since; it arrives long before the
    // run ends, and the marks follow whenever it does.
    QPointer<WiFiViewController> self(this);
    store_.fetchPreviousWiFiScan(*network_, dateScan, [self](Result<std::vector<SaveWifi>> records) {
        // Without the last scan (none, or one that cannot be read) no host is marked.
        if (!self || !records) return;
        self->previousScan_ = PreviousWiFiScan(*records);
        if (!self->isScanning() && self->tableView_) self->tableView_->reloadData();
    });
}

bool WiFiViewController::isNew(const WiFiData& host) const {
    return previousScan_.isNew(host.mac, host.ip);
}

const std::vector<WiFiData>& WiFiViewController::hosts(WiFIScreenSection section) const {
    return section == WiFIScreenSection::myDevices ? deviceWifi : deviceWifiUnknown;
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
    cell->configure(host.name, QStringLiteral("IP: ") + host.ip.value_or(fallback),
                    resultGroupStyle(resultGroup(section)).rowBorderColor, isNew(host), cameraMarkOf(host));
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
    information->nameLabel()->setText(host.name);
    information->macLabel()->setText(host.mac.value_or(L10n::alertNo()));
    information->connectionLabel()->setText(L10n::alertYes());
    if (const CameraVerdict* verdict = cameraVerdictOf(host)) showSignsIn(*details, *verdict);
    // A verdict that comes while the details are open is shown there too.
    openDetails_ = details;
    openDetailsKey_ = wifiHostKey(host.mac, host.ip);
    if (auto* nav = navigationController())
        nav->pushViewController(details, true);
    else
        details->deleteLater();
}

} // namespace lumivex
