#pragma once

#include "ScannerViewModelInput.h"

#include "Platform/Core/Cancellable.h"
#include "UI/Controls/Buttons.h"
#include "UI/Screens/SceneViewController.h"

#include <QPointer>

#include <memory>

namespace lumivex {

// The first screen of the scanner tab.
class ScannerViewController : public SceneViewController {
    Q_OBJECT
  public:
    explicit ScannerViewController(std::shared_ptr<ScannerViewModelInput> viewModel);
    void viewDidLoad() override;

    void settingsTapped();
    void faqTapped();
    Buttons* settingsButton() const { return settingsButton_; }
    Buttons* faqButton() const { return faqButton_; }

    std::shared_ptr<ScannerViewModelInput> viewModel;
    CancelBag cancelBag;

  private:
    QPointer<Buttons> settingsButton_;
    QPointer<Buttons> faqButton_;
};

} // namespace lumivex
