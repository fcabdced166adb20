#include "CameraViewController.h"

#include "UI/Localization/L10n.h"
#include "UI/Theme/Colors.h"

namespace lumivex {

CameraViewController::CameraViewController(std::shared_ptr<CameraViewModelInput> viewModel) : viewModel(std::move(viewModel)) {
    setTitle(L10n::tabBarCamera());
}

void CameraViewController::viewDidLoad() {
    view()->setStyleSheet(QStringLiteral("background: %1;").arg(Colors::mainWhite().name()));
    if (viewModel) viewModel->viewDidLoad();
}

void CameraViewController::viewWillAppear(bool) {
    if (viewModel) viewModel->viewWillAppear();
}

} // namespace lumivex
