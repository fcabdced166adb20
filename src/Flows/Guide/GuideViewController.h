#pragma once

#include "Guide.h"
#include "GuideViewModelInput.h"

#include "Platform/Core/Cancellable.h"
#include "Platform/UI/TableView.h"
#include "UI/Controls/Buttons.h"
#include "UI/Screens/SceneViewController.h"

#include <QPointer>

#include <memory>
#include <vector>

namespace lumivex {

// The guide tab: fourteen topics, each opening its illustrated document; the settings button
// in the navigation bar.
class GuideViewController : public SceneViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
    Q_OBJECT
  public:
    explicit GuideViewController(std::shared_ptr<GuideViewModelInput> viewModel);

    void viewDidLoad() override;
    void settingsTapped();

    int numberOfRows(ui::TableView*, int) override { return int(props.size()); }
    ui::TableViewCell* cellForRow(ui::TableView*, ui::IndexPath indexPath) override;
    int heightForRow(ui::TableView*, ui::IndexPath) override;
    void didSelectRow(ui::TableView*, ui::IndexPath indexPath) override;

    ui::TableView* tableView();
    Buttons* settingButton();

    std::shared_ptr<GuideViewModelInput> viewModel;
    CancelBag cancelBag;
    const QString imageSettings = QStringLiteral("NavigationBar/settings");
    const std::vector<Guide> props{allGuides.begin(), allGuides.end()};

  private:
    QPointer<ui::TableView> tableView_;
    QPointer<Buttons> settingButton_;
};

} // namespace lumivex
