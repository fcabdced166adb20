#include "WiFiScanSession.h"

#include "Manager/CoreData/CoreDataManager.h"
#include "Manager/Report/ReportReader.h"
#include "Platform/Core/Console.h"
#include "Platform/Core/Scheduler.h"

#include <algorithm>

namespace lumivex {

namespace {
// The addresses a home router usually has; the default gateway is the router wherever it is.
const QString routerAddresses[] = {QStringLiteral("192.168.1.1"), QStringLiteral("192.168.0.1")};

std::optional<QString> nonEmpty(const std::optional<QString>& text) {
    return text && !text->isEmpty() ? text : std::nullopt;
}
} // namespace

WiFiScanSession::WiFiScanSession(CoreDataManager& store, Scheduler& scheduler, ScannerFactory makeScanner, Names names,
                                 EvidenceFactory makeEvidence, QDateTime dateScan,
                                 const ScanPlaceRecorder::PositionSource& position)
    : store_(store), scheduler_(scheduler), makeScanner_(std::move(makeScanner)), names_(std::move(names)),
      makeEvidence_(std::move(makeEvidence)), dateScan_(std::move(dateScan)),
      place_(store, ScanKind::wifi, dateScan_, position), self_(std::make_shared<WiFiScanSession*>(this)) {
    historyWatch_ = store_.historyStatus().sink([this](const Status& status) {
        historyStatus_ = status;
        if (listener_) listener_->historyStatusChanged(status);
    });
}

void WiFiScanSession::setListener(WiFiScanSessionListener* listener) {
    listener_ = listener;
    if (listener_) listener_->historyStatusChanged(historyStatus_);
}

std::function<Result<EvidenceReport>()> WiFiScanSession::reportReader() const {
    return [store = &store_, date = dateScan_]() -> Result<EvidenceReport> {
        EvidenceReport report{QDateTime::currentDateTimeUtc(), QStringLiteral(LUMIVEX_VERSION), {}};
        auto reader = ReportReader::of(*store);
        if (!reader) return reader.error();
        auto scan = reader->at(ScanKind::wifi, date);
        if (!scan) return scan.error();
        if (*scan) report.scans.push_back(std::move(**scan));
        return report;
    };
}

WiFiScanSession::~WiFiScanSession() {
    // The sweep and the probes report to this session: they end before it does.
    lanScanner_.reset();
    evidence_.reset();
    finishingEvidence_.clear();
}

void WiFiScanSession::startSweep() {
    if (!lanScanner_ && makeScanner_) lanScanner_ = makeScanner_(*this);
    console::print(QStringLiteral("Сканирование началось."));
    if (!lanScanner_) return;
    // Every sweep has camera evidence of its own; the last one's finishes its work first.
    if (evidence_ && evidence_->pending() > 0) finishingEvidence_.push_back(std::move(evidence_));
    evidence_.reset();
    sweepOver_ = false;
    lanScanner_->start();
}

void WiFiScanSession::finish() {
    if (lanScanner_) lanScanner_->stop();
    // The verdicts on hosts found late still come, and are told as they do.
    sweepOver_ = true;
    releaseIdleEvidence();
}

void WiFiScanSession::hostFound(const LanHost& host) {
    handleFoundHost(host);
}

void WiFiScanSession::sweepFinished(LanSweepStatus status) {
    sweepOver_ = true;
    releaseIdleEvidence();
    if (listener_) listener_->sweepEnded(status);
}

void WiFiScanSession::sweepFailed(const Error& error) {
    sweepOver_ = true;
    releaseIdleEvidence();
    // The scanner has written the console line; the listener tells the user why.
    if (listener_) listener_->scanFailed(error);
}

bool WiFiScanSession::isRouter(const LanHost& host) const {
    if (host.isGateway) return true;
    for (const QString& address : routerAddresses)
        if (host.ip == address) return true;
    return false;
}

WiFiData* WiFiScanSession::listedHost(const std::optional<QString>& key) {
    if (!key) return nullptr;
    for (auto* list : {&deviceWifi_, &deviceWifiUnknown_})
        for (WiFiData& listed : *list)
            if (keyOf(listed) == key) return &listed;
    return nullptr;
}

QString WiFiScanSession::nameFor(const LanHost& host, bool tracked) const {
    if (const auto name = nonEmpty(host.name)) return *name;
    if (!tracked) return names_.unknown ? names_.unknown() : QString();
    if (isRouter(host)) return names_.router ? names_.router() : QString();
    return names_.deviceName;
}

void WiFiScanSession::handleFoundHost(const LanHost& host) {
    noteNetwork(host);
    if (host.isGateway) place_.noteGateway(host.mac);
    // A host this scan lists already (a sweep after coming back from its details) is brought
    // up to date where it is: it is neither listed nor stored a second time.
    if (WiFiData* listed = listedHost(wifiHostKey(host.mac, host.ip))) {
        if (const auto name = nonEmpty(host.name)) listed->name = *name;
        listed->ip = host.ip;
        listed->mac = host.mac;
        listed->mask = host.mask;
        listed->brand = host.brand;
        listed->isLocalDevice = host.isLocalDevice;
        if (listener_) listener_->hostUpdated(*listed);
        return;
    }
    if (isRouter(host) || host.isLocalDevice) {
        addHost(deviceWifi_, nameFor(host, true), host, true);
    } else {
        const std::optional<QString> firstOwn = deviceWifi_.empty() ? std::nullopt : deviceWifi_.front().ip;
        if (host.ip == firstOwn) return;
        addHost(deviceWifiUnknown_, nameFor(host, false), host, false);
    }
    examine(host);
}

void WiFiScanSession::addHost(std::vector<WiFiData>& list, const QString& name, const LanHost& host, bool tracked) {
    WiFiData data;
    data.name = name;
    data.ip = host.ip;
    data.mac = host.mac;
    data.mask = host.mask;
    data.brand = host.brand;
    data.isLocalDevice = host.isLocalDevice;
    data.isTracked = tracked;
    list.push_back(data);
    // A failed save is told through the store's history status; the record goes out with a
    // later save.
    auto written = store_.saveWiFiRecord(host.ip, name, tracked, dateScan_, host.mac,
                                         wifiNetworkKey(host.ip, host.mask), host.brand);
    if (written.kept) place_.scanStored();
    if (const auto key = wifiHostKey(host.mac, host.ip)) stored_.insert_or_assign(*key, std::move(written.record));
    if (listener_) listener_->hostListed(data);
}

void WiFiScanSession::noteNetwork(const LanHost& host) {
    if (network_) return;
    network_ = wifiNetworkKey(host.ip, host.mask);
    if (!network_) return;
    // The last scan of this network, to mark what is new since; it arrives long before the
    // scan's time is up, and the marks follow whenever it does.
    std::weak_ptr<WiFiScanSession*> weakSelf = self_;
    store_.fetchPreviousWiFiScan(*network_, dateScan_, [weakSelf](Result<std::vector<SaveWifi>> records) {
        const auto self = weakSelf.lock();
        // Without the last scan (none, or one that cannot be read) no host is marked.
        if (!self || !records) return;
        WiFiScanSession& session = **self;
        session.previousScan_ = PreviousWiFiScan(*records);
        if (session.listener_) session.listener_->newMarksKnown();
    });
}

bool WiFiScanSession::isNew(const WiFiData& host) const {
    return previousScan_.isNew(host.mac, host.ip);
}

void WiFiScanSession::examine(const LanHost& host) {
    if (!makeEvidence_) return;
    const auto key = wifiHostKey(host.mac, host.ip);
    // A host judged in an earlier sweep of this scan is not probed again.
    if (!key || examined_.contains(*key)) return;
    if (!evidence_) {
        auto made = makeEvidence_(*this);
        if (!made) {
            console::print(QStringLiteral("Camera evidence error: ") + made.error().description());
            makeEvidence_ = nullptr;
            if (listener_) listener_->evidenceUnavailable(made.error());
            return;
        }
        evidence_ = std::move(*made);
    }
    if (evidence_->examine(host)) examined_.insert(*key);
}

void WiFiScanSession::cameraVerdict(const LanHost& host, const CameraVerdict& verdict) {
    if (const auto key = wifiHostKey(host.mac, host.ip)) {
        verdicts_[*key] = verdict;
        // The scan's history keeps why the host looked like a camera.
        const auto record = stored_.find(*key);
        if (record != stored_.end() && verdict.score != CameraScore::noSign)
            (void)store_.updateWiFiCamera(record->second, verdict.storedText());
        if (const WiFiData* listed = listedHost(key); listed && listener_) listener_->verdictReached(*listed, verdict);
    }
    releaseIdleEvidence();
}

void WiFiScanSession::cameraEvidenceFailed(const LanHost&, const Error& error) {
    // Written once: the host is listed all the same, only without a verdict.
    if (!evidenceProblemWritten_) console::print(QStringLiteral("Camera evidence error: ") + error.description());
    evidenceProblemWritten_ = true;
    if (listener_) listener_->evidenceUnavailable(error);
    releaseIdleEvidence();
}

void WiFiScanSession::releaseIdleEvidence() {
    // Often called from inside a gatherer's own report: they go on the next turn.
    std::weak_ptr<WiFiScanSession*> weakSelf = self_;
    scheduler_.post([weakSelf] {
        const auto self = weakSelf.lock();
        if (!self) return;
        WiFiScanSession& session = **self;
        auto idle = [](const std::unique_ptr<CameraEvidenceGatherer>& g) { return g->pending() == 0; };
        std::erase_if(session.finishingEvidence_, idle);
        if (session.sweepOver_ && session.evidence_ && idle(session.evidence_)) session.evidence_.reset();
    });
}

std::size_t WiFiScanSession::pendingCameraVerdicts() const {
    std::size_t pending = evidence_ ? evidence_->pending() : 0;
    for (const auto& gatherer : finishingEvidence_)
        pending += gatherer->pending();
    return pending;
}

const CameraVerdict* WiFiScanSession::cameraVerdictOf(const WiFiData& host) const {
    const auto key = keyOf(host);
    if (!key) return nullptr;
    const auto found = verdicts_.find(*key);
    return found == verdicts_.end() ? nullptr : &found->second;
}

} // namespace lumivex
