#include "GuideViewController.h"

#include "UI/Localization/L10n.h"

namespace lumivex {

GuideViewController::GuideViewController(std::shared_ptr<GuideViewModelInput> viewModel)
    : SceneViewController(viewModel), viewModel(std::move(viewModel)) {
    setTitle(L10n::tabBarGuide());
}

} // namespace lumivex
