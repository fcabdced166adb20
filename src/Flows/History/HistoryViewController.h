#pragma once

#include "HistoryLoader.h"
#include "HistoryViewModelInput.h"
#include "Platform/UI/SegmentedControl.h"
#include "SpinnerHistoryViewController.h"

#include "Manager/CoreData/SaveBLE.h"
#include "Manager/CoreData/SaveWifi.h"
#include "Manager/CoreData/ScanGrouping.h"
#include "Platform/Core/Cancellable.h"
#include "Platform/UI/TableView.h"
#include "UI/Controls/ListDetailSplit.h"
#include "UI/Screens/SceneViewController.h"

#include <QMenu>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;

namespace lumivex {

class Scheduler;
class SaveFileDialog;

// The first screen of the history tab: every stored scan of the kind chosen with the switch
// at the top, newest first, with how many devices it found and how many were suspicious. A
// row opens the scan's details; the button in the bar deletes the shown kind's history once
// the user confirms; one scan is deleted from its row too (Delete, or the row's menu), once
// the user confirms. From a wide window on, a scan's details stand beside the list. Both kinds are read again each time
// the screen appears, off the main thread, the shown kind first, a page of whole scans at a time: the first page as the
// screen appears, the next ones as the end of the list comes near while the user scrolls, so that a long history costs
// the window no more than a short one.
class HistoryViewController : public SceneViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
    Q_OBJECT
  public:
    // `scheduler` times the spinner shown over a fresh read; `saveDialog` asks where a stored
    // scan's report goes (without it the details offer none).
    HistoryViewController(std::shared_ptr<HistoryViewModelInput> viewModel, std::shared_ptr<HistoryLoader> loader,
                          Scheduler& scheduler, std::shared_ptr<SaveFileDialog> saveDialog = nullptr);
    ~HistoryViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

    void segmentedControlValueChanged(ui::SegmentedControl* sender);
    // Asks whether to delete the shown kind's history.
    void deleteTapped();
    // Asks whether to delete the scan of a row of the shown kind.
    void deleteScanTapped(int row);
    // The menu of a row (opened with the secondary button or the menu key), while it is open.
    QMenu* rowMenu() const { return rowMenu_; }
    ListDetailSplit* split() const { return split_; }

    int numberOfRows(ui::TableView*, int section) override;
    ui::TableViewCell* cellForRow(ui::TableView* tableView, ui::IndexPath indexPath) override;
    int heightForRow(ui::TableView*, ui::IndexPath) override;
    void didSelectRow(ui::TableView*, ui::IndexPath indexPath) override;
    bool canFetchMore(ui::TableView*, int section) override;
    void fetchMore(ui::TableView*, int section) override;

    // How many records a page read asks for (it brings the rest of its last scan too).
    static constexpr int pageRecords = 1000;

    std::shared_ptr<HistoryViewModelInput> viewModel;
    CancelBag cancelBag;
    // The records read so far, newest first: always whole scans.
    std::shared_ptr<const std::vector<SaveWifi>> coreDataWiFi;
    QStringList sortedDataWiFi;
    std::shared_ptr<const std::vector<SaveBLE>> coreDataBLE;
    QStringList sortedDataBLE;

    ui::SegmentedControl* segmentControl();
    ui::TableView* tableView();
    QPushButton* deleteButton();
    // The visible line for a history that could not be read.
    QLabel* failureLabel();
    // The veil shown for a second after each appearance, while it is there.
    SpinnerHistoryViewController* spinner() const { return spinner_; }

    bool isWiFiSelected() const;
    // The counts of the scan in a row of the shown kind.
    ScanCount countOfRow(int row) const;

  private:
    // Reads one kind; `then` runs once the read is back, whatever it brought.
    void fetchWiFi(std::function<void()> then = {});
    void fetchBLE(std::function<void()> then = {});
    // Reads the page after those loaded and adds its scans to the list.
    void fetchMoreWiFi();
    void fetchMoreBLE();
    void pageCameIn(bool wifi, int rowsBefore, int rowsAfter);
    void deleteShownKind(bool wifi);
    void deleteScanOfRow(bool wifi, const QString& label);
    void openRowMenu(const QPoint& atViewport, bool fromKeyboard);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void readCameIn();
    void showSpinner();
    void updateFailureLine();
    // "Delete history" can be pressed only while the kind on display has scans to delete.
    void updateDeleteButton();

    std::shared_ptr<HistoryLoader> loader_;

    Scheduler& scheduler_;
    std::shared_ptr<SaveFileDialog> saveDialog_;
    std::vector<ScanCount> wifiCounts_;
    std::vector<ScanCount> bleCounts_;
    // Each read and each delete moves its kind's generation on, so that a read that was
    // overtaken (or that started before a delete) cannot put old records back.
    int wifiGeneration_ = 0;
    int bleGeneration_ = 0;
    bool wifiReadFailed_ = false;
    bool bleReadFailed_ = false;
    // Where each kind's next page starts (absent: read to its end), and whether it is on its way.
    std::optional<HistoryLoader::PageKey> wifiNext_;
    std::optional<HistoryLoader::PageKey> bleNext_;
    bool wifiFetching_ = false;
    bool bleFetching_ = false;
    QPointer<ui::SegmentedControl> segmentControl_;
    QPointer<ui::TableView> tableView_;
    QPointer<QPushButton> deleteButton_;
    QPointer<QLabel> failureLabel_;
    QPointer<SpinnerHistoryViewController> spinner_;
    QPointer<ListDetailSplit> split_;
    QPointer<QMenu> rowMenu_;
};

} // namespace lumivex
