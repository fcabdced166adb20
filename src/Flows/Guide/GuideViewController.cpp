#include "GuideViewController.h"

#include "UI/Localization/L10n.h"
#include "UI/Theme/Colors.h"

namespace lumivex {

GuideViewController::GuideViewController(std::shared_ptr<GuideViewModelInput> viewModel) : viewModel(std::move(viewModel)) {
    setTitle(L10n::tabBarGuide());
}

void GuideViewController::viewDidLoad() {
    view()->setStyleSheet(QStringLiteral("background: %1;").arg(Colors::mainWhite().name()));
    if (viewModel) viewModel->viewDidLoad();
}

void GuideViewController::viewWillAppear(bool) {
    if (viewModel) viewModel->viewWillAppear();
}

} // namespace lumivex
