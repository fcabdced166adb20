#pragma once

#include "WiFiData.h"
#include "WiFiScanSessionListener.h"

#include "Manager/CoreData/ScanPlaceRecorder.h"
#include "Manager/CoreData/WiFiDevice.h"
#include "Manager/CoreData/WiFiHostIdentity.h"
#include "Manager/Report/EvidenceReport.h"
#include "Platform/Core/Cancellable.h"
#include "Platform/Core/Result.h"
#include "Platform/Lan/Evidence/CameraEvidenceGatherer.h"
#include "Platform/Lan/LanScanner.h"

#include <QDateTime>
#include <QSet>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace lumivex {

class CoreDataManager;
class Scheduler;

// One Wi-Fi scan, below the screen that shows it: runs the sweeps, sorts each host that
// answers into the user's own devices (the router, this machine) and the others, recognises a
// host reported again, stores each listed host at once under the scan's date, marks the hosts
// that were not in the previous scan of the same network, and has every host examined for
// signs of a camera. It reports what happened to its listener as plain events.
//
// A screen keeps one session for its whole life: each appearance starts another sweep of the
// same scan, whose hosts update those already listed. Main thread only; the scanner and the
// camera evidence report here on the main thread.
class WiFiScanSession final : public LanScannerListener, public CameraEvidenceListener {
  public:
    using ScannerFactory = std::function<std::unique_ptr<LanScanner>(LanScannerListener&)>;
    using EvidenceFactory = std::function<Result<std::unique_ptr<CameraEvidenceGatherer>>(CameraEvidenceListener&)>;

    // What a host that reports no name of its own is listed and stored as. The texts are
    // asked for each time, so they follow the user's language.
    struct Names {
        std::function<QString()> router;  // the router
        std::function<QString()> unknown; // any host that is not the user's
        QString deviceName;               // this machine
    };

    // `makeScanner` makes the LAN scanner at the first sweep (it may make none: nothing is
    // swept); `makeEvidence` the camera evidence of one sweep (none: hosts are not examined).
    // `scheduler` is the main queue the session leaves its own reports for. `position` gives
    // the machine's last known position, kept with the scan (and its gateway) for its report.
    WiFiScanSession(CoreDataManager& store, Scheduler& scheduler, ScannerFactory makeScanner, Names names,
                    EvidenceFactory makeEvidence = {}, QDateTime dateScan = QDateTime::currentDateTime(),
                    const ScanPlaceRecorder::PositionSource& position = {});
    ~WiFiScanSession() override;
    WiFiScanSession(const WiFiScanSession&) = delete;
    WiFiScanSession& operator=(const WiFiScanSession&) = delete;

    // Not owned; the listener outlives the session or unsets itself. A new listener is told at
    // once whether the history is being kept.
    void setListener(WiFiScanSessionListener* listener);

    // Starts a sweep (the first one makes the scanner) and writes the console line of a
    // started scan. A sweep still running is started again.
    void startSweep();
    // The scan's time is up: the sweep stops. Verdicts on hosts already handed over still
    // come, and are told as they do.
    void finish();

    // The sorting rule for one reported host, and the listing of a host in its group.
    void handleFoundHost(const LanHost& host);
    void addHost(std::vector<WiFiData>& list, const QString& name, const LanHost& host, bool tracked);

    // The user's own hosts (router, this machine) and the others, each in report order.
    const std::vector<WiFiData>& deviceWifi() const { return deviceWifi_; }
    const std::vector<WiFiData>& deviceWifiUnknown() const { return deviceWifiUnknown_; }
    // The scan's date: every host it stores carries it.
    const QDateTime& dateScan() const { return dateScan_; }
    const QString& deviceName() const { return names_.deviceName; }

    // The host was not in the previous scan of this network.
    bool isNew(const WiFiData& host) const;
    // The camera verdict on a listed host, once it has come.
    const CameraVerdict* cameraVerdictOf(const WiFiData& host) const;
    // Hosts handed to camera evidence that have no verdict yet, over every sweep.
    std::size_t pendingCameraVerdicts() const;
    // Reads this scan's evidence report back from the store: what the scan kept, and nothing
    // more. The function runs on any thread but the main one; it outlives the session.
    std::function<Result<EvidenceReport>()> reportReader() const;
    // The scanner, once the first sweep has made it.
    LanScanner* lanScanner() const { return lanScanner_.get(); }
    // How a host is recognised within the scan and from one scan to the next.
    static std::optional<QString> keyOf(const WiFiData& host) { return wifiHostKey(host.mac, host.ip); }

    // LanScannerListener: the scanner's reports.
    void hostFound(const LanHost& host) override;
    void sweepFinished(LanSweepStatus status) override;
    void sweepFailed(const Error& error) override;

    // CameraEvidenceListener: the camera evidence's reports.
    void cameraVerdict(const LanHost& host, const CameraVerdict& verdict) override;
    void cameraEvidenceFailed(const LanHost& host, const Error& error) override;

  private:
    bool isRouter(const LanHost& host) const;
    WiFiData* listedHost(const std::optional<QString>& key);
    QString nameFor(const LanHost& host, bool tracked) const;
    void noteNetwork(const LanHost& host);
    void examine(const LanHost& host);
    void releaseIdleEvidence();

    CoreDataManager& store_;
    Scheduler& scheduler_;
    ScannerFactory makeScanner_;
    Names names_;
    EvidenceFactory makeEvidence_;
    QDateTime dateScan_;
    ScanPlaceRecorder place_;
    WiFiScanSessionListener* listener_ = nullptr;
    AnyCancellable historyWatch_;
    Status historyStatus_;

    std::vector<WiFiData> deviceWifi_;
    std::vector<WiFiData> deviceWifiUnknown_;
    std::unique_ptr<LanScanner> lanScanner_;
    // The camera evidence of the sweep under way (made with its first host), and those of
    // earlier sweeps that still await verdicts: each lives until it has no work left.
    std::unique_ptr<CameraEvidenceGatherer> evidence_;
    std::vector<std::unique_ptr<CameraEvidenceGatherer>> finishingEvidence_;
    bool sweepOver_ = false;
    bool evidenceProblemWritten_ = false;
    std::map<QString, CameraVerdict> verdicts_; // by host key
    std::map<QString, WiFiDevice> stored_;      // the history record of each listed host, by key
    QSet<QString> examined_;                    // host keys handed to camera evidence
    std::optional<QString> network_;
    PreviousWiFiScan previousScan_;
    // What queued tasks and store answers hold instead of the session: empty once it is gone.
    std::shared_ptr<WiFiScanSession*> self_;
};

} // namespace lumivex
