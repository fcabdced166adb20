#pragma once

#include "Views/ResultListDelegate.h"
#include "WiFIScreenSection.h"
#include "WiFiScannerViewModel.h"

#include "Flows/Report/ScanReportControls.h"
#include "Manager/Scan/WiFiScanSession.h"
#include "Platform/Core/Cancellable.h"
#include "Platform/UI/TableView.h"
#include "UI/Controls/Buttons.h"
#include "UI/Controls/ListDetailSplit.h"
#include "UI/Screens/SceneViewController.h"

#include <QPointer>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class QLabel;

namespace lumivex {

class DetailsWifiViewController;
class SaveFileDialog;
class ScanRunView;
class Scheduler;

// The Wi-Fi scan screen: the scan run of about five seconds while its session sweeps the
// local network, then the hosts it listed, the user's own devices (the router, this machine)
// and the others, each with its "New" mark and, once judged, its camera mark. A row opens the
// host's details, which fill in when a verdict comes while they are open. Each appearance
// starts another sweep of the same scan. Why nothing (or not everything) could be found is
// said in a line over the list. Main thread only.
class WiFiViewController : public SceneViewController,
                           public WiFiScanSessionListener,
                           public ui::TableViewDataSource,
                           public ResultListDelegate {
    Q_OBJECT
  public:
    ListDetailSplit* split() const { return split_; }
    // `session` is this scan's (the screen keeps it); the run counts on `scheduler`.
    WiFiViewController(std::shared_ptr<WiFiScannerViewModel> viewModel, std::unique_ptr<WiFiScanSession> session,
                       Scheduler& scheduler);
    ~WiFiViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

    void backButtonClickWithSender(Buttons* sender);

    // WiFiScanSessionListener
    void hostListed(const WiFiData& host) override;
    void hostUpdated(const WiFiData& host) override;
    void newMarksKnown() override;
    void verdictReached(const WiFiData& host, const CameraVerdict& verdict) override;
    void scanFailed(const Error& error) override;
    void evidenceUnavailable(const Error& error) override;
    void sweepEnded(const LanSweepStatus& status) override;
    // Says while the history cannot be saved (a full disk); the sweep goes on.
    void historyStatusChanged(const Status& status) override;

    // Table data source and delegate.
    int numberOfSections(ui::TableView*) override;
    int numberOfRows(ui::TableView*, int section) override;
    ui::TableViewCell* cellForRow(ui::TableView* tableView, ui::IndexPath indexPath) override;
    void didSelectRow(ui::TableView*, ui::IndexPath indexPath) override;

    std::shared_ptr<WiFiScannerViewModel> viewModel;
    CancelBag cancelBag;
    std::vector<WiFIScreenSection> sections;

    WiFiScanSession& session() const { return *session_; }
    ScanRunView* scanRunView();
    Buttons* backButton();
    ui::TableView* tableView();
    // The line that tells the user why nothing (or not everything) could be found.
    QLabel* noticeLabel();

    // Offers "Save report" under the finished list, asking where it goes in `dialog`. Before
    // the run ends.
    void setReporting(std::shared_ptr<SaveFileDialog> dialog) { saveDialog_ = std::move(dialog); }
    ScanReportControls* report() const { return report_; }

    // The scan run is going on.
    bool isScanning() const;
    // The list a section shows.
    const std::vector<WiFiData>& hosts(WiFIScreenSection section) const;

    // "Try again", over the list after a scan that could not run.
    QPushButton* tryAgainButton() const { return tryAgainButton_; }
    // The name a host's row and details show: an unnamed host is named by its maker where the
    // hardware address tells it ("TP-LINK device").
    static QString shownName(const WiFiData& host);
    // The same for a stored host: its name, or its maker's device when it had no name.
    static QString shownName(const QString& name, const std::optional<QString>& brand);
    // The user's sentence for a scan that could not run: why, and what to do.
    static QString failureText(const Error& error);

    // Shows a sentence to the user over the list (and under the scanning picture), under
    // those shown before.
    void showNotice(const QString& text);
    void hideNotice(const QString& text);

  protected:
    ResultGroup groupOfSection(int section) const override;

  private:
    void finishRun();
    void tryAgain();
    void reloadShownList();
    void showSignsIn(DetailsWifiViewController& details, const CameraVerdict& verdict) const;

    std::unique_ptr<WiFiScanSession> session_;
    Scheduler& scheduler_;
    QPointer<DetailsWifiViewController> openDetails_;
    std::optional<QString> openDetailsKey_;
    QStringList notices_;
    QPointer<ScanRunView> scanRunView_;
    QPointer<Buttons> backButton_;
    QPointer<ui::TableView> tableView_;
    // From a wide window on, a row's details stand beside the list.
    QPointer<ListDetailSplit> split_;
    QPointer<QLabel> noticeLabel_;
    QPointer<QPushButton> tryAgainButton_;
    bool failed_ = false; // the last sweep could not run
    std::shared_ptr<SaveFileDialog> saveDialog_;
    QPointer<ScanReportControls> report_;
};

} // namespace lumivex
