#include "HistoryViewController.h"

#include "UI/Localization/L10n.h"
#include "UI/Theme/Colors.h"

namespace lumivex {

HistoryViewController::HistoryViewController(std::shared_ptr<HistoryViewModelInput> viewModel) : viewModel(std::move(viewModel)) {
    setTitle(L10n::tabBarHistory());
}

void HistoryViewController::viewDidLoad() {
    view()->setStyleSheet(QStringLiteral("background: %1;").arg(Colors::mainWhite().name()));
    if (viewModel) viewModel->viewDidLoad();
}

void HistoryViewController::viewWillAppear(bool) {
    if (viewModel) viewModel->viewWillAppear();
}

} // namespace lumivex
