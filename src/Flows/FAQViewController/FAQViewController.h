#pragma once

#include "FAQOption.h"
#include "FAQViewModelInput.h"
#include "FAQViews/CameraDetectionSectionView.h"
#include "FAQViews/HowToUseAppView.h"
#include "FAQViews/HowToUseWiFiScanningView.h"
#include "FAQViews/LumivexAppGuideView.h"

#include "Platform/Core/Cancellable.h"
#include "Platform/UI/TableView.h"
#include "UI/Screens/SceneViewController.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <memory>
#include <vector>

namespace lumivex {

class Scheduler;

// The FAQ: four help topics; each slides a panel in over the list, and "Done" closes it all.
class FAQViewController : public SceneViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
    Q_OBJECT
  public:
    // The panels slide in on `scheduler`.
    FAQViewController(std::shared_ptr<FAQViewModelInput> viewModel, Scheduler& scheduler);
    ~FAQViewController() override;

    void viewDidLoad() override;
    void doneTapped();

    int numberOfRows(ui::TableView*, int) override { return int(faqProps.size()); }
    ui::TableViewCell* cellForRow(ui::TableView*, ui::IndexPath indexPath) override;
    int heightForRow(ui::TableView*, ui::IndexPath) override { return 88; }
    void didSelectRow(ui::TableView*, ui::IndexPath indexPath) override;

    ui::TableView* tableView();
    QLabel* titleLabel() const { return titleLabel_; }
    QPushButton* doneButton() const { return doneButton_; }

    // The last panel of each kind that was opened.
    QPointer<LumivexAppGuideView> lumivexAppGuideView;
    QPointer<HowToUseAppView> howToUseAppView;
    QPointer<CameraDetectionSectionView> cameraDetectionSectionView;
    QPointer<HowToUseWiFiScanningView> howToUseWiFiScanningView;

    const std::vector<FAQOption> faqProps{allFAQOptions.begin(), allFAQOptions.end()};
    std::shared_ptr<FAQViewModelInput> viewModel;
    CancelBag cancelBag;

  private:
    template <class Panel> void open(QPointer<Panel>& slot);

    Scheduler& scheduler_;

    QPointer<ui::TableView> tableView_;
    QPointer<QWidget> topView_;
    QPointer<QLabel> titleLabel_;
    QPointer<QPushButton> doneButton_;
};

} // namespace lumivex
