#include "ScannerViewController.h"

#include "UI/Localization/L10n.h"
#include "UI/Theme/Colors.h"

namespace lumivex {

ScannerViewController::ScannerViewController(std::shared_ptr<ScannerViewModelInput> viewModel) : viewModel(std::move(viewModel)) {
    setTitle(L10n::tabBarScan());
}

void ScannerViewController::viewDidLoad() {
    view()->setStyleSheet(QStringLiteral("background: %1;").arg(Colors::mainWhite().name()));
    if (viewModel) viewModel->viewDidLoad();
}

void ScannerViewController::viewWillAppear(bool) {
    if (viewModel) viewModel->viewWillAppear();
}

} // namespace lumivex
