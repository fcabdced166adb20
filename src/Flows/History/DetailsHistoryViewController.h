#pragma once

#include "HistoriScreenSection.h"
#include "HistoryLoader.h"

#include "Flows/Report/ReportBar.h"
#include "Flows/Report/ReportSaver.h"

#include "Flows/Scanner/WiFiScanner/Views/ResultListDelegate.h"
#include "UI/Controls/Buttons.h"

#include "Manager/CoreData/SaveBLE.h"
#include "Manager/CoreData/SaveWifi.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/ViewController.h"

#include <QPointer>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace lumivex {

class SaveFileDialog;
class Scheduler;

// One stored scan: its devices under "Favorite devices" and "Suspicious devices:" (only the
// groups that have any), each device once. A Wi-Fi host that was not in the previous scan of
// its network carries the "New" mark. Given a way to ask where files go, a bar under the list
// saves the scan as an evidence report.
class DetailsHistoryViewController : public ui::ViewController,
                                     public ui::TableViewDataSource,
                                     public ResultListDelegate {
    Q_OBJECT
  public:
    explicit DetailsHistoryViewController(QObject* parent = nullptr);
    ~DetailsHistoryViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

    void backButtonClickWithSender(Buttons* sender);

    int numberOfSections(ui::TableView*) override;
    int numberOfRows(ui::TableView*, int section) override;
    ui::TableViewCell* cellForRow(ui::TableView* tableView, ui::IndexPath indexPath) override;
    // A stored device's details, everything the scan kept of it, in a sheet over the list.
    void didSelectRow(ui::TableView*, ui::IndexPath indexPath) override;

    std::vector<HistoriScreenSection> sections;
    QString dateWifi;
    QString dateBLE;
    bool selectedSegment = false; // true: a Wi-Fi scan
    std::shared_ptr<const std::vector<SaveWifi>> dataWifi;
    std::shared_ptr<const std::vector<SaveBLE>> dataBLE;
    std::vector<SaveWifi> trackedArray;
    std::vector<SaveWifi> suspensionArray;
    std::vector<SaveBLE> trackedArrayBLE;
    std::vector<SaveBLE> suspensionArrayBLE;

    // Shows "Save report" under the list: the scan is read back from `loader` and saved where
    // the user says in `dialog`, the reading and writing on `scheduler`'s workers. Before the
    // view loads.
    void setReporting(std::shared_ptr<HistoryLoader> loader, std::shared_ptr<SaveFileDialog> dialog,
                      Scheduler& scheduler);
    ReportBar* reportBar() const { return reportBar_; }
    ReportSaver* reportSaver() const { return reportSaver_; }
    // Saves the scan shown as a report.
    void saveReportTapped();

    // Deletes the scan shown, once the user confirms, and goes back to the history.
    void deleteScanTapped();
    // Told once the scan is deleted; true when it took the details away itself (details
    // beside the list), else the details go back.
    std::function<bool()> onScanDeleted;
    QPushButton* deleteButton() const { return deleteButton_; }

    Buttons* backButton() const { return backButton_; }
    ui::TableView* tableView();
    bool isNew(const SaveWifi& record) const;

  protected:
    ResultGroup groupOfSection(int section) const override;

  private:
    int rowsOf(HistoriScreenSection section) const;
    // The moments of the scan's records: [first, last], or invalid ones when none has a date.
    std::pair<QDateTime, QDateTime> scanRange() const;

    QPointer<Buttons> backButton_;
    QPointer<QPushButton> deleteButton_;
    QPointer<ui::TableView> tableView_;
    QSet<QString> newHosts_;
    std::shared_ptr<HistoryLoader> reportLoader_;
    std::shared_ptr<SaveFileDialog> saveDialog_;
    Scheduler* scheduler_ = nullptr;
    QPointer<ReportBar> reportBar_;
    QPointer<ReportSaver> reportSaver_;
};

} // namespace lumivex
