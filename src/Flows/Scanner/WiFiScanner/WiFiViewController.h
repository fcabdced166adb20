#pragma once

#include "Platform/UI/AnimationView.h"
#include "Platform/UI/ImageView.h"
#include "UI/Controls/Buttons.h"
#include "Views/ResultListDelegate.h"
#include "WiFIScreenSection.h"
#include "WiFiData.h"
#include "WiFiScannerViewModel.h"

#include "Manager/CoreData/WiFiDevice.h"
#include "Manager/CoreData/WiFiHostIdentity.h"
#include "Platform/Core/Cancellable.h"
#include "Platform/Lan/Evidence/CameraEvidenceGatherer.h"
#include "Platform/Lan/LanScanner.h"
#include "Platform/UI/TableView.h"
#include "UI/Screens/SceneViewController.h"

#include <QDateTime>
#include <QPointer>
#include <QSet>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class QLabel;

namespace lumivex {

class CoreDataManager;
class DetailsWifiViewController;

// The Wi-Fi scan: sweeps the local network during a progress run of about five seconds,
// sorts each host that answers into the user's own devices (the router, this machine) and
// the others, stores it at once under the screen's scan date, and lists both groups when the
// run ends. A host already listed is updated in place, also when a later sweep (on coming
// back from a host's details) reports it again. Hosts that were not in the previous scan of
// the same network carry a "New" mark. Each host is also examined for signs of a camera; the
// verdict arrives about a second after the host, marks its row and is listed in its details.
// Main thread only.
class WiFiViewController : public SceneViewController,
                           public LanScannerListener,
                           public CameraEvidenceListener,
                           public ui::TableViewDataSource,
                           public ResultListDelegate {
    Q_OBJECT
  public:
    using ScannerFactory = std::function<std::unique_ptr<LanScanner>(LanScannerListener&)>;
    using EvidenceFactory = std::function<Result<std::unique_ptr<CameraEvidenceGatherer>>(CameraEvidenceListener&)>;

    // `store` keeps the history; `makeScanner` makes the LAN scanner once the view has
    // loaded; `deviceName` names this machine when the network gives it no host name;
    // `makeEvidence` makes the camera evidence of one sweep (none: hosts are not examined).
    WiFiViewController(std::shared_ptr<WiFiScannerViewModel> viewModel, CoreDataManager& store,
                       ScannerFactory makeScanner, QString deviceName, EvidenceFactory makeEvidence = {});
    ~WiFiViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

    // The progress timer's action.
    void updateCounter();
    void backButtonClickWithSender(Buttons* sender);
    // The sorting rule for one reported host.
    void handleFoundHost(const LanHost& host);
    void addHost(std::vector<WiFiData>& list, const QString& name, const LanHost& host, bool tracked);

    // LanScannerListener
    void hostFound(const LanHost& host) override;
    void sweepFinished(LanSweepStatus status) override;
    void sweepFailed(const Error& error) override;

    // CameraEvidenceListener
    void cameraVerdict(const LanHost& host, const CameraVerdict& verdict) override;
    void cameraEvidenceFailed(const LanHost& host, const Error& error) override;

    // Table data source and delegate.
    int numberOfSections(ui::TableView*) override;
    int numberOfRows(ui::TableView*, int section) override;
    ui::TableViewCell* cellForRow(ui::TableView* tableView, ui::IndexPath indexPath) override;
    void didSelectRow(ui::TableView*, ui::IndexPath indexPath) override;

    std::vector<WiFiData> deviceWifiUnknown;
    std::vector<WiFiData> deviceWifi;
    QString deviceName;
    QDateTime dateScan;
    std::shared_ptr<WiFiScannerViewModel> viewModel;
    CancelBag cancelBag;
    std::vector<WiFIScreenSection> sections;
    std::unique_ptr<LanScanner> lanScanner;
    int counter = 0;

    ui::AnimationView* scanningAnimation();
    ui::ImageView* scanningImage();
    QLabel* percentLabel();
    Buttons* backButton();
    ui::TableView* tableView();
    // The line that tells the user why nothing (or not everything) could be found.
    QLabel* noticeLabel();

    // The progress run is going on.
    bool isScanning() const { return progressTimer_.isValid(); }
    // The host was not in the previous scan of this network.
    bool isNew(const WiFiData& host) const;
    // The camera verdict on a listed host, once it has come.
    const CameraVerdict* cameraVerdictOf(const WiFiData& host) const;
    // Hosts handed to camera evidence that have no verdict yet, over every sweep.
    std::size_t pendingCameraVerdicts() const;
    // The list a section shows.
    const std::vector<WiFiData>& hosts(WiFIScreenSection section) const;

    // Shows a sentence to the user over the list (and under the scanning picture), under
    // those shown before.
    void showNotice(const QString& text);

  protected:
    ResultGroup groupOfSection(int section) const override;

  private:
    bool isRouter(const LanHost& host) const;
    WiFiData* listedHost(const LanHost& host);
    QString nameFor(const LanHost& host, bool tracked) const;
    void noteNetwork(const LanHost& host);
    void finishRun();
    void startSweep();
    void examine(const LanHost& host);
    void releaseIdleEvidence();
    QString cameraMarkOf(const WiFiData& host) const;
    void showSignsIn(DetailsWifiViewController& details, const CameraVerdict& verdict) const;

    CoreDataManager& store_;
    ScannerFactory makeScanner_;
    EvidenceFactory makeEvidence_;
    // The camera evidence of the sweep under way (made with its first host), and those of
    // earlier sweeps that still await verdicts: each lives until it has no work left.
    std::unique_ptr<CameraEvidenceGatherer> evidence_;
    std::vector<std::unique_ptr<CameraEvidenceGatherer>> finishingEvidence_;
    bool sweepOver_ = false;
    bool evidenceProblemShown_ = false;
    std::map<QString, CameraVerdict> verdicts_; // by host key
    std::map<QString, WiFiDevice> stored_;      // the history record of each listed host, by key
    QSet<QString> examined_;                    // host keys handed to camera evidence
    QPointer<DetailsWifiViewController> openDetails_;
    std::optional<QString> openDetailsKey_;
    QStringList notices_;
    TimerHandle progressTimer_;
    std::optional<QString> network_;
    PreviousWiFiScan previousScan_;
    QPointer<ui::AnimationView> scanningAnimation_;
    QPointer<ui::ImageView> scanningImage_;
    QPointer<QLabel> percentLabel_;
    QPointer<Buttons> backButton_;
    QPointer<ui::TableView> tableView_;
    QPointer<QLabel> noticeLabel_;
};

} // namespace lumivex
