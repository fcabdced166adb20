#pragma once

#include "OnboardingViewModelDelegate.h"
#include "OnboardingViewModelInput.h"

#include <memory>

namespace lumivex {

class OnboardingViewModel final : public OnboardingViewModelInput {
  public:
    explicit OnboardingViewModel(std::weak_ptr<OnboardingViewModelDelegate> delegate) : delegate(std::move(delegate)) {}

    void finish() override {
        if (auto d = delegate.lock()) d->onboardingDidFinish();
    }

    std::weak_ptr<OnboardingViewModelDelegate> delegate;
};

} // namespace lumivex
