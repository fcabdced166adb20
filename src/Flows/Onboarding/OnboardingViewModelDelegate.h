#pragma once

namespace lumivex {

class OnboardingViewModelDelegate {
  public:
    virtual ~OnboardingViewModelDelegate() = default;
    virtual void onboardingDidFinish() = 0;
};

} // namespace lumivex
