#pragma once

#include "ScannerViewModelInput.h"

#include "Platform/Core/Cancellable.h"
#include "UI/Screens/SceneViewController.h"

#include <memory>

namespace lumivex {

// The first screen of the scanner tab.
class ScannerViewController : public SceneViewController {
    Q_OBJECT
  public:
    explicit ScannerViewController(std::shared_ptr<ScannerViewModelInput> viewModel);

    std::shared_ptr<ScannerViewModelInput> viewModel;
    CancelBag cancelBag;
};

} // namespace lumivex
