#pragma once

#include "BaseCoordinator.h"
#include "OnboardingCoordinatorOutput.h"
#include "Router.h"

#include "Flows/Onboarding/OnboardingViewModelDelegate.h"

namespace lumivex {

class OnboardingCoordinator final : public BaseCoordinator, public OnboardingViewModelDelegate {
  public:
    OnboardingCoordinator(std::shared_ptr<Router> router, std::weak_ptr<OnboardingCoordinatorOutput> output)
        : router(std::move(router)), output(std::move(output)) {}

    void start() override;
    void onboardingDidFinish() override;

    std::shared_ptr<Router> router;
    std::weak_ptr<OnboardingCoordinatorOutput> output;
};

} // namespace lumivex
