#pragma once

#include "ScannerViewModelInput.h"

#include "Platform/Core/Cancellable.h"
#include "Platform/UI/ViewController.h"

#include <memory>

namespace lumivex {

// The first screen of the scanner tab.
class ScannerViewController : public ui::ViewController {
    Q_OBJECT
public:
    explicit ScannerViewController(std::shared_ptr<ScannerViewModelInput> viewModel);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    std::shared_ptr<ScannerViewModelInput> viewModel;
    CancelBag cancelBag;
};

} // namespace lumivex
