#pragma once

#include "HistoriScreenSection.h"

#include "Flows/Scanner/WiFiScanner/Views/ResultListDelegate.h"
#include "UI/Controls/Buttons.h"

#include "Manager/CoreData/SaveBLE.h"
#include "Manager/CoreData/SaveWifi.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/ViewController.h"

#include <QPointer>
#include <QSet>
#include <QString>

#include <memory>
#include <vector>

namespace lumivex {

// One stored scan: its devices under "Favorite devices" and "Suspicious devices:" (only the
// groups that have any), each device once. A Wi-Fi host that was not in the previous scan of
// its network carries the "New" mark.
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

    Buttons* backButton() const { return backButton_; }
    ui::TableView* tableView();
    bool isNew(const SaveWifi& record) const;

  protected:
    ResultGroup groupOfSection(int section) const override;

  private:
    int rowsOf(HistoriScreenSection section) const;

    QPointer<Buttons> backButton_;
    QPointer<ui::TableView> tableView_;
    QSet<QString> newHosts_;
};

} // namespace lumivex
