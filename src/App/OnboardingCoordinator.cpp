#include "OnboardingCoordinator.h"

#include "Flows/Onboarding/OnboardingViewController.h"
#include "Flows/Onboarding/OnboardingViewModel.h"

namespace lumivex {

void OnboardingCoordinator::start() {
    if (!router || !router->rootController) return;
    auto viewModel = std::make_shared<OnboardingViewModel>(self<OnboardingCoordinator>());
    router->rootController->pushViewController(new OnboardingViewController(viewModel), true);
}

void OnboardingCoordinator::onboardingDidFinish() {
    if (auto o = output.lock()) o->finishOnboarding(this);
}

} // namespace lumivex
