#pragma once

#include "DistanceTableCell.h"
#include "DistanceViewControllerDelegate.h"

#include "Manager/Preferences/DistanceType.h"
#include "Manager/Preferences/DistanceTypeSaveManager.h"
#include "Platform/Core/Preferences.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/ViewController.h"
#include "UI/Controls/Buttons.h"

#include <QLabel>
#include <QPointer>

#include <memory>
#include <vector>

namespace lumivex {

// The distance unit screen: metres and feet, the stored one checked. Tapping a unit stores it
// under "Distance" and closes the screen; the back button closes it unchanged. Either way the
// delegate hears of it first, so the settings list shows the stored unit.
class DisatanceViewController final : public ui::ViewController,
                                      public ui::TableViewDataSource,
                                      public ui::TableViewDelegate {
    Q_OBJECT
  public:
    DisatanceViewController(Preferences& preferences, std::weak_ptr<DistanceViewControllerDelegate> delegate);

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

    void backButtonClick();

    int numberOfRows(ui::TableView*, int) override { return int(distances.size()); }
    ui::TableViewCell* cellForRow(ui::TableView*, ui::IndexPath indexPath) override;
    int heightForRow(ui::TableView*, ui::IndexPath) override { return 64; }
    void didSelectRow(ui::TableView*, ui::IndexPath indexPath) override;

    ui::TableView* tableView();
    QLabel* titleLabel() const { return titleLabel_; }
    Buttons* backButton() const { return backButton_; }

    std::weak_ptr<DistanceViewControllerDelegate> delegate;
    std::unique_ptr<DistanceTypeSaveManager> localSettings; // set when the view loads
    const std::vector<DistanceType> distances{DistanceType::meter, DistanceType::feet};

  private:
    bool isStored(DistanceType unit) const;

    Preferences& preferences_;
    QPointer<ui::TableView> tableView_;
    QPointer<QLabel> titleLabel_;
    QPointer<Buttons> backButton_;
};

} // namespace lumivex
