#include "ScannerViewController.h"

#include "UI/Localization/L10n.h"

namespace lumivex {

ScannerViewController::ScannerViewController(std::shared_ptr<ScannerViewModelInput> viewModel)
    : SceneViewController(viewModel), viewModel(std::move(viewModel)) {
    setTitle(L10n::tabBarScan());
}

} // namespace lumivex
