#include "HistoryViewController.h"

#include "UI/Localization/L10n.h"

namespace lumivex {

HistoryViewController::HistoryViewController(std::shared_ptr<HistoryViewModelInput> viewModel)
    : SceneViewController(viewModel), viewModel(std::move(viewModel)) {
    setTitle(L10n::tabBarHistory());
}

} // namespace lumivex
