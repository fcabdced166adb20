#pragma once

#include "SettingsSections.h"
#include "SettingsViewModelInput.h"

#include "Platform/Core/Cancellable.h"
#include "Platform/UI/TableView.h"
#include "UI/Screens/SceneViewController.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <memory>
#include <vector>

namespace lumivex {

// The settings list, presented over the tab that opened it: rate us, FAQ, support, privacy
// policy, terms of use, share, and the distance unit with its current value.
class SettingsViewController final : public SceneViewController,
                                     public ui::TableViewDataSource,
                                     public ui::TableViewDelegate {
    Q_OBJECT
  public:
    explicit SettingsViewController(std::shared_ptr<SettingsViewModelInput> viewModel);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void doneTapped();

    int numberOfSections(ui::TableView*) override;
    int numberOfRows(ui::TableView*, int section) override;
    ui::TableViewCell* cellForRow(ui::TableView*, ui::IndexPath indexPath) override;
    int heightForRow(ui::TableView*, ui::IndexPath) override { return 64; }
    QWidget* viewForHeader(ui::TableView*, int section) override;
    int heightForHeader(ui::TableView*, int) override { return 1; }
    QWidget* viewForFooter(ui::TableView*, int section) override;
    int heightForFooter(ui::TableView*, int) override { return 8; }
    void didSelectRow(ui::TableView*, ui::IndexPath indexPath) override;

    ui::TableView* tableView();
    QLabel* titleLabel() const { return titleLabel_; }
    QPushButton* doneButton() const { return doneButton_; }

    std::vector<SettingsSections> sections;
    std::shared_ptr<SettingsViewModelInput> viewModel;
    CancelBag cancelBag;

  private:
    std::optional<ContentOption> option(ui::IndexPath indexPath) const;

    QPointer<ui::TableView> tableView_;
    QPointer<QLabel> titleLabel_;
    QPointer<QWidget> separatorView_;
    QPointer<QPushButton> doneButton_;
};

} // namespace lumivex
