#pragma once

namespace lumivex {

class OnboardingCoordinator;

class OnboardingCoordinatorOutput {
  public:
    virtual ~OnboardingCoordinatorOutput() = default;
    virtual void finishOnboarding(OnboardingCoordinator* coordinator) = 0;
};

} // namespace lumivex
